#pragma once
#include <QDialog>

class QLabel;

// 商品图片: the enlarged product picture, stretched over the whole window.
class TphotoForm : public QDialog {
    Q_OBJECT
public:
    explicit TphotoForm(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
};
