/*
 * Shows a product's picture at its own pixel size in a modal window, or warns and returns false
 * when it cannot be loaded.
 */
#include "master/photo.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>

#include "app/mainform.h"
#include "ui/forms.h"
#include "ui/seams.h"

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

bool ShowProductPicture(const QString& path) {
    // QPixmap is null for a file it cannot decode, so the single test below covers an empty path,
    // a missing file, a directory and an unreadable picture.
    const QPixmap picture = !path.isEmpty() && QFileInfo(path).isFile() ? QPixmap(path) : QPixmap();
    if (picture.isNull()) {
        ui::warn(QStringLiteral("该商品图片不存在！"));
        return false;
    }
    auto& photo = forms::get<TphotoForm>();
    photo.Image1->setPixmap(picture);
    photo.resize(picture.size());
    const QRect frame = forms::exists<TmainForm>() ? mainForm().geometry() : QRect(0, 0, 0, 0);
    // A frame 1000 wide and a picture 400 wide give 300; a picture 1200 wide would give -100 and
    // is held at 0.
    photo.move(std::max(0, (frame.width() - picture.width()) / 2), std::max(0, (frame.height() - picture.height()) / 2));
    ui::showModal(&photo);
    return true;
}
