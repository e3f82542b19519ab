#include "master/photo.h"

#include <QLabel>
#include <QVBoxLayout>

TphotoForm::TphotoForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("photoForm"));
    setWindowTitle(QStringLiteral("商品图片"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
}
