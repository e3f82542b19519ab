#pragma once
#include <QDialog>
#include <QString>

class QLabel;

// 商品图片: the enlarged product picture, stretched over the whole window.
class TphotoForm : public QDialog {
    Q_OBJECT
public:
    explicit TphotoForm(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
};

// Shows the picture file enlarged, centred over the main window (at 0 on an axis where it is larger);
// "该商品图片不存在！" when the path is empty or names no readable picture. False when nothing was shown.
bool ShowProductPicture(const QString& path);
