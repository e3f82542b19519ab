#pragma once
#include <QString>
#include <QWidget>

class QLabel;

// 忙: a borderless, centred note that a long operation runs (compaction, cleanup, imports). It is not
// modal: the caller sets the texts, shows it, does its work on the same thread and closes it.
class TysgcForm : public QWidget {
    Q_OBJECT
public:
    explicit TysgcForm(QWidget* parent = nullptr);

    QLabel* Panel1 = nullptr;   // the light green panel carrying the text

    // Sets the caption (not seen: the window has no frame) and the panel's text.
    void setTexts(const QString& caption, const QString& text);
    // Shows the window centred and lets it paint before the caller's work starts.
    void showAndPaint();
};

// Shows the busy window with the given texts for the lifetime of the object, also when the work throws.
//   BusyWindow busy(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"));
class BusyWindow {
public:
    BusyWindow(const QString& caption, const QString& text);
    ~BusyWindow();
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;
};
