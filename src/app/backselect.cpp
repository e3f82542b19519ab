/*
 * Lets the operator pick a picture file, set its width and height, and see the result on a panel
 * before it reaches the main window. Choosing a file fills `picture_`, `BackgroundFileName` and
 * both fields. Typing then works in two stages: a range check on each text change, and on key
 * release the proportional update and a new preview rectangle. The three boxes share `mode_`,
 * which decides both the scaling and whether one field drives the other. Confirming reads the file
 * again, stores path, size and mode, and only then changes the main window.
 */
#include "app/backselect.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "app/backgroundplacement.h"
#include "app/mainform.h"
#include "app/userinfo.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "platform/programfolder.h"
#include "ui/forms.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

// Qt shows the text before each pair of parentheses as the entry's caption and matches files by
// the patterns inside; `;;` separates the entries. A new extension therefore has to be written in
// both places.
const QString kPictureFilter = QStringLiteral(
    "*.bmp;*.dib;*.ico;*.jpg;*.gif (*.bmp *.dib *.ico *.jpg *.gif);;*.bmp;*.dib (*.bmp *.dib);;*.ico (*.ico);;"
    "*.jpg (*.jpg);;*.gif (*.gif)");

const QString kWidthTooSmall = QStringLiteral("图片宽度不能太小！");
const QString kWidthTooLarge = QStringLiteral("图片宽度不能太大！");
const QString kHeightTooSmall = QStringLiteral("图片高度不能太小！");
const QString kHeightTooLarge = QStringLiteral("图片高度不能太大！");

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    return ui::namedButton(caption, QString::fromLatin1(name), parent, ui::kNoAutoDefault);
}

QCheckBox* modeBox(const char* name, const QString& caption, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The names in the list must match the `:name` placeholders of the statement. A db::Error from
// here is caught in BitBtn1Click, which keeps the window open.
void storeBackground(const QString& path, int width, int height, int mode) {
    app::UpdateCompanyRow(
        QStringLiteral(
            "update [用户信息] set [图片路径]=:filename,[图片宽度]=:width,[图片高度]=:height,[显示方式]=:list"),
        {{QStringLiteral("filename"), path},
         {QStringLiteral("width"), width},
         {QStringLiteral("height"), height},
         {QStringLiteral("list"), mode}});
}

}  // namespace

namespace app {

// A null pixmap is the sign of failure. `error` may be null when the caller wants no text, and it
// is left untouched on success.
QPixmap LoadPicture(const QString& path, QString* error) {
    // isFile is false for a folder as well as for a missing path, so both end with this message.
    if (!QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("图片文件不存在：") + path;
        return {};
    }
    QImageReader reader(path);
    // The format is taken from the file's bytes and not from its extension, so a JPEG named .bmp
    // still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error) *error = QStringLiteral("图片文件不能打开：") + path + QStringLiteral("\n") + reader.errorString();
        return {};
    }
    return QPixmap::fromImage(image);
}

}  // namespace app

TBackSelectForm::TBackSelectForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BackSelectForm"));
    setWindowTitle(QStringLiteral("软件主界面背景图片选择"));
    setModal(true);

    auto* sizes = new QGroupBox(this);
    sizes->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = new QLineEdit(QStringLiteral("450"), sizes);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(QStringLiteral("300"), sizes);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    for (QLineEdit* e : {Edit1, Edit2}) {
        ui::DigitsOnlyKeyFilter::install(e);
        e->installEventFilter(this);
    }
    auto* sizeGrid = new QGridLayout(sizes);
    sizeGrid->addWidget(new QLabel(QStringLiteral("图片宽度"), sizes), 0, 0);
    sizeGrid->addWidget(Edit1, 0, 1);
    sizeGrid->addWidget(new QLabel(QStringLiteral("图片高度"), sizes), 1, 0);
    sizeGrid->addWidget(Edit2, 1, 1);

    CheckBox1 = modeBox("CheckBox1", QStringLiteral("按裁剪方式显示图象"), this);
    CheckBox2 = modeBox("CheckBox2", QStringLiteral("按等比方式显示图象"), this);
    CheckBox3 = modeBox("CheckBox3", QStringLiteral("按变比方式显示图象"), this);
    // Has to agree with the starting value of `mode_`, because setting the mark here runs no click
    // handler.
    CheckBox2->setChecked(true);

    BitBtn3 = button("BitBtn3", QStringLiteral("选择背景图片"), this);
    BitBtn1 = button("BitBtn1", QStringLiteral("确定"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = button("BitBtn2", QStringLiteral("取消"), this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setFixedSize(background::kPreviewWidth, background::kPreviewHeight);
    Panel1->setAutoFillBackground(true);
    // Placed with setGeometry and not by a layout, so the rectangles computed in `background`
    // apply directly as panel pixels. It stays 0 by 0 until a picture is chosen.
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(true);
    Image1->setGeometry(0, 0, 0, 0);

    auto* side = new QVBoxLayout;
    side->addWidget(sizes);
    side->addWidget(CheckBox1);
    side->addWidget(CheckBox2);
    side->addWidget(CheckBox3);
    side->addStretch();
    side->addWidget(BitBtn3);
    side->addWidget(BitBtn1);
    side->addWidget(BitBtn2);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(side);

    // Connected after the fields have received 450 and 300, so construction runs no range check,
    // which would ask for the main window.
    ui::on(Edit1, &QLineEdit::textChanged, this, &TBackSelectForm::Edit1Change);
    ui::on(Edit2, &QLineEdit::textChanged, this, &TBackSelectForm::Edit2Change);
    // `clicked` and not `toggled`: CheckBoxClick calls setChecked on the boxes, which can emit
    // `toggled` but not `clicked`, so the handler does not call itself.
    ui::on(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBoxClick(Crop); });
    ui::on(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBoxClick(Proportional); });
    ui::on(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBoxClick(Stretch); });
    ui::on(BitBtn3, &QPushButton::clicked, this, &TBackSelectForm::BitBtn3Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TBackSelectForm::BitBtn1Click);
    // Cancelling only closes the window; a picture, size or mode changed before it stays in the
    // form.
    ui::on(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// A line edit changes its text on key press, so the range check has run by the time the key is
// released. Text set from code causes no key release, so a field filled in by `follow` does not
// drive the first one back. The event is passed on, not consumed.
bool TBackSelectForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        if (watched == Edit1) Edit1KeyUp();
        if (watched == Edit2) Edit2KeyUp();
    }
    return QDialog::eventFilter(watched, event);
}

QSize TBackSelectForm::mainWindowSize() const { return mainForm().size(); }

// Empty while the operator is still typing; digits as their number (past the int range as the largest
// int, so it is refused as too large); anything else that slipped in (a paste) as 0, refused as too small.
std::optional<int> TBackSelectForm::fieldValue(const QLineEdit* edit) const {
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    // Runs before `ok` is looked at, so "+5", which toLongLong accepts, gives 0. With only digits
    // left, a failed conversion can only be an overflow: 3000000000, which fits qlonglong, and a
    // 30-digit number, which does not, both return 2147483647.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    if (!ok || v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return int(v);
}

// Either refusal puts the maximum into the field. With a main window 1124 wide the usable width is
// 1024, so both 0 and 2000 become 1024. That setText emits textChanged and brings the check round
// again, but the maximum is at least 1 and passes. An empty field is let through so that it can be
// cleared and retyped; BitBtn1Click refuses it later.
void TBackSelectForm::checkSize(QLineEdit* edit, int maximum, const QString& tooSmall, const QString& tooLarge) {
    const std::optional<int> v = fieldValue(edit);
    if (!v) return;
    if (*v <= 0) {
        ui::error(tooSmall);
        edit->setText(QString::number(maximum));
    } else if (*v > maximum) {
        ui::error(tooLarge);
        edit->setText(QString::number(maximum));
    }
}

void TBackSelectForm::Edit1Change() {
    checkSize(Edit1, background::UsableArea(mainWindowSize()).width(), kWidthTooSmall, kWidthTooLarge);
}

void TBackSelectForm::Edit2Change() {
    checkSize(Edit2, background::UsableArea(mainWindowSize()).height(), kHeightTooSmall, kHeightTooLarge);
}

// In proportional mode the other field follows the picture's proportions, within the usable area.
void TBackSelectForm::follow(QLineEdit* typed) {
    if (mode_ != Proportional) return;
    const std::optional<int> v = fieldValue(typed);
    if (!v) return;
    const QSize area = background::UsableArea(mainWindowSize());
    // long long keeps the products below from overflowing int, and the lower bound of 1 keeps a
    // null pixmap from causing a division by zero.
    const long long pw = std::max(1, picture_.width()), ph = std::max(1, picture_.height());
    if (typed == Edit1) {
        // Multiplied before dividing, so the fraction is dropped only once: for an 800 by 600
        // picture a typed width of 401 gives 401 * 600 / 800 = 300.
        const long long height = *v * ph / pw;
        if (height > area.height()) {
            ui::error(kHeightTooLarge);
            Edit2->setText(QString::number(area.height()));
        } else {
            Edit2->setText(QString::number(height));
        }
    } else {
        const long long width = *v * pw / ph;
        if (width > area.width()) {
            ui::error(kWidthTooLarge);
            Edit1->setText(QString::number(area.width()));
        } else {
            Edit1->setText(QString::number(width));
        }
    }
}

void TBackSelectForm::Edit1KeyUp() {
    if (BackgroundFileName.isEmpty()) return;
    follow(Edit1);
    // Read after `follow`, which may just have rewritten the other field. If either is empty the
    // preview keeps its last rectangle.
    const std::optional<int> w = fieldValue(Edit1), h = fieldValue(Edit2);
    if (w && h) Image1->setGeometry(background::PreviewFromFields(mainWindowSize(), {*w, *h}));
}

void TBackSelectForm::Edit2KeyUp() {
    if (BackgroundFileName.isEmpty()) return;
    follow(Edit2);
    const std::optional<int> w = fieldValue(Edit1), h = fieldValue(Edit2);
    if (w && h) Image1->setGeometry(background::PreviewFromFields(mainWindowSize(), {*w, *h}));
}

// Crop draws the pixmap at its own size from the top left corner and cuts it at the label's edge.
// The other two modes both stretch it to the label; they differ only in `follow`, which ties the
// fields together in proportional mode.
void TBackSelectForm::showPreviewScaling() { Image1->setScaledContents(mode_ != Crop); }

// A click on the box already marked would clear it; setting all three from `mode` restores the
// mark, so exactly one stays on. The fields and the preview rectangle are not recomputed here.
void TBackSelectForm::CheckBoxClick(int mode) {
    mode_ = mode;
    CheckBox1->setChecked(mode == Crop);
    CheckBox2->setChecked(mode == Proportional);
    CheckBox3->setChecked(mode == Stretch);
    showPreviewScaling();
}

void TBackSelectForm::BitBtn3Click() {
    const QString path = ui::chooseOpenFile(QStringLiteral("选择背景图片"),
                                            platform::programFolder() + QStringLiteral("/背景图片"), kPictureFilter);
    if (path.isEmpty()) return;
    QString error;
    // Loaded into a local first, so a cancelled or failed choice leaves the earlier picture, path
    // and sizes as they were.
    const QPixmap picture = app::LoadPicture(path, &error);
    if (picture.isNull()) {
        ui::error(error);
        return;
    }
    BackgroundFileName = path;
    picture_ = picture;
    Image1->setPixmap(picture_);
    showPreviewScaling();
    Edit1->setText(QString::number(picture_.width()));
    Edit2->setText(QString::number(picture_.height()));
    // Read back from the fields because the range check may have cut them: with a usable area of
    // 1024 by 748, a 2000 by 500 picture shows the width message and leaves 1024 and 500.
    const QSize fields(fieldValue(Edit1).value_or(picture_.width()), fieldValue(Edit2).value_or(picture_.height()));
    Image1->setGeometry(background::PreviewForChosenPicture(mainWindowSize(), picture_.size(), fields));
}

// Without a loaded picture there is nothing to store, so the window just closes and the main
// window keeps its background.
void TBackSelectForm::BitBtn1Click() {
    if (BackgroundFileName.isEmpty()) {
        accept();
        return;
    }
    const std::optional<int> w = fieldValue(Edit1), h = fieldValue(Edit2);
    if (!w || *w <= 0) {
        ui::error(kWidthTooSmall);
        Edit1->setFocus();
        return;
    }
    if (!h || *h <= 0) {
        ui::error(kHeightTooSmall);
        Edit2->setFocus();
        return;
    }
    // Read the file again: it is what the stored path will name from now on.
    QString error;
    const QPixmap picture = app::LoadPicture(BackgroundFileName, &error);
    if (picture.isNull()) {
        ui::error(error);
        return;
    }
    try {
        // Stored before the main window is touched, so a failed save leaves the old background
        // showing and this window open for another try.
        storeBackground(BackgroundFileName, *w, *h, mode_);
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("背景图片设置保存失败：") + e.text());
        return;
    }
    // accept only hides the dialog and sets its result; the lines after it still run, using the
    // local picture and sizes.
    accept();

    TmainForm& main = mainForm();
    main.Image1->setPixmap(picture);
    main.Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    main.Image1->setScaledContents(mode_ != Crop);
    main.Image1->setGeometry(background::AppliedOnMainWindow(main.size(), picture.size(), {*w, *h}));
}

void OpenBackSelect() { ui::showModal(&forms::get<TBackSelectForm>()); }
