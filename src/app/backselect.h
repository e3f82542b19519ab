#pragma once
#include <QDialog>
#include <QPixmap>
#include <QString>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// 软件主界面背景图片选择: choosing the main window's background picture, its size and how it is drawn,
// with a preview panel that stands for the main window's usable area. The window keeps its choices between
// openings; "确定" puts the picture on the main window and stores the choice in [用户信息].
class TBackSelectForm : public QDialog {
    Q_OBJECT
public:
    enum Mode { Crop = 1, Proportional = 2, Stretch = 3 };

    explicit TBackSelectForm(QWidget* parent = nullptr);

    // The picture file chosen; empty until a picture has loaded.
    QString BackgroundFileName;

    QLineEdit* Edit1 = nullptr;        // 图片宽度, digits only
    QLineEdit* Edit2 = nullptr;        // 图片高度, digits only
    QPushButton* BitBtn3 = nullptr;    // 选择背景图片
    QPushButton* BitBtn1 = nullptr;    // 确定 (default button)
    QPushButton* BitBtn2 = nullptr;    // 取消 (also Escape)
    QCheckBox* CheckBox1 = nullptr;    // 按裁剪方式显示图象 (mode 1)
    QCheckBox* CheckBox2 = nullptr;    // 按等比方式显示图象 (mode 2)
    QCheckBox* CheckBox3 = nullptr;    // 按变比方式显示图象 (mode 3)
    QFrame* Panel1 = nullptr;          // the preview panel, 515 by 320 inside
    QLabel* Image1 = nullptr;          // the preview picture

    // The chosen mode (1, 2 or 3).
    int mode() const { return mode_; }
    // The picture's own size; empty until a picture has loaded.
    QSize pictureSize() const { return picture_.size(); }

    void BitBtn3Click();   // 选择背景图片
    void BitBtn1Click();   // 确定
    void CheckBoxClick(int mode);      // the three boxes act as one choice
    void Edit1Change();   // 图片宽度
    void Edit2Change();   // 图片高度
    void Edit1KeyUp();
    void Edit2KeyUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize mainWindowSize() const;
    std::optional<int> fieldValue(const QLineEdit* edit) const;
    void checkSize(QLineEdit* edit, int maximum, const QString& tooSmall, const QString& tooLarge);
    void follow(QLineEdit* typed);
    void showPreviewScaling();

    QPixmap picture_;
    int mode_ = Proportional;
};

// The opener of the toolbar's "背景图片": shows the window as its last use left it.
void OpenBackSelect();

namespace app {

// Loads a picture file through the image plugins. On failure returns a null pixmap and puts the reason
// for the operator (the file and what went wrong) into `error`.
QPixmap LoadPicture(const QString& path, QString* error);

}  // namespace app
