#pragma once
#include <QWidget>

class QPaintEvent;

// The picture on screen while the program starts: borderless, centred, 500 by 228. It never becomes the
// main window; a successful login frees it.
class TsplashForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 228;

    explicit TsplashForm(QWidget* parent = nullptr);

    // The picture it shows, drawn once.
    static QPixmap picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

namespace app {

// Creates the splash (unless it exists), shows it and paints it at once, before the event loop runs.
TsplashForm& showSplash();
// The splash while it lives; nullptr once freed (or before it was made).
TsplashForm* splashForm();
// Hides and frees the splash; harmless when there is none.
void freeSplash();

}  // namespace app
