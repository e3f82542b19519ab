/*
 * Edits one product in a modal dialog, either a new one or one loaded from a dataset row, and
 * writes it to the database. An opening fills the boxes, resets what the previous opening left
 * behind and records the caller's code. Saving runs readFields first, writes inside one
 * transaction, and then either refreshes the product list or hands the result to the calling
 * window through ProductEditTargets. Price rows can be created for a code before its product
 * exists; their codes are kept in draftPriceCodes_ until a save or a cancel clears up the
 * leftovers. The category chooser and the picture are side panels that widen the window while they
 * show.
 */
#include "master/spxxszs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <utility>

#include "app/mainform.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"
#include "master/photo.h"
#include "master/producttables.h"
#include "master/spjbxx.h"
#include "master/spsjlb.h"
#include "master/spxxsz.h"
#include "ui/categorytree.h"
#include "ui/currencyedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

const QString kPictureCaption = QStringLiteral("商品图片");
const QString kHidePictureCaption = QStringLiteral("隐藏图片");
const QStringList kKinds = {QStringLiteral("原材料"), QStringLiteral("半成品"), QStringLiteral("成品")};

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {}) {
    auto* b = ui::namedButton(caption, QString::fromLatin1(name), parent, ui::kNoAutoDefault);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Shows `value` in a box. An editable box takes it as its text; a list-only box selects it, and a value
// that is not among the items is added as one, so a value stored earlier is shown and saved as it was.
void keepValue(QComboBox* box, const QString& value) {
    // The index is set before the text, because changing the index of an editable box rewrites its
    // text. In the other order a value missing from the items would be blanked again.
    if (box->isEditable()) {
        const int i = box->findText(value);
        box->setCurrentIndex(i);
        if (i < 0) box->setEditText(value);
        return;
    }
    if (value.isEmpty()) {
        box->setCurrentIndex(-1);
        return;
    }
    int i = box->findText(value);
    if (i < 0) {
        box->addItem(value);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}

// Fills the box from the first column of the query. It borrows the data module's shared
// ADODS_list, so it closes the dataset before changing the SQL and again when done; whatever that
// dataset held before is gone.
void fillFromTable(QComboBox* box, const QString& sql) {
    box->clear();
    db::Dataset& list = korvexsDMForm().ADODS_list;
    list.close();
    list.setSql(sql);
    list.open();
    for (list.first(); !list.eof(); list.next()) box->addItem(list.field(0).toString());
    list.close();
}

// A typed number, refused with a message (and the focus on its field) when it does not read as one.
// Too large a number, or a negative one where `sign` forbids it, is refused the same way.
bool readDecimal(QLineEdit* field, const QString& caption, money::Decimal* out) {
    const auto d = money::Decimal::parse(field->text());
    if (!d) {
        ui::error(QStringLiteral("%1“%2”不是有效的数值！").arg(caption, field->text()));
        field->setFocus();
        return false;
    }
    if (!ui::checkNumber(field, caption, d->toDouble())) return false;
    *out = *d;
    return true;
}

// Reads an amount in two steps: whether it is a number, then whether checkNumber accepts its size
// and sign. *out may already hold a refused value when this returns false, so callers must not use
// it then.
bool readMoney(ui::CurrencyEdit* field, const QString& caption, double* out,
               ui::NumberSign sign = ui::NumberSign::Any) {
    if (!field->read(out)) {
        ui::error(QStringLiteral("%1“%2”不是有效的数值！").arg(caption, field->text()));
        field->setFocus();
        return false;
    }
    return ui::checkNumber(field, caption, *out, sign);
}

}  // namespace

// Windows that want the saved product back are reached through this one object, keyed by the
// caller code they opened the editor with. It is created on the first call and lives until the
// program ends.
ui::HandBack<const SavedProduct&>& ProductEditTargets() {
    static ui::HandBack<const SavedProduct&> targets(QStringLiteral("TspxxszsForm"));
    return targets;
}

void OpenForNewProduct(int callerCode) { forms::get<TspxxszsForm>().OpenForNewProduct(callerCode); }

void OpenForExistingProduct(const db::Dataset& row, int callerCode) {
    forms::get<TspxxszsForm>().OpenForExistingProduct(row, callerCode);
}

// What the save writes, read from the fields once every check has passed.
struct TspxxszsForm::Fields {
    // readFields trims these texts, so they can differ from what the boxes show.
    QString code, name, unit, model, colour, manufacturer, remark, kind, warehouse;
    double lowerLimit = 0, purchasePrice = 0, salePrice = 0, commission = 0;
    bool opening = false;
    // Both stay 0 unless opening is true, since readFields skips the opening-stock fields
    // otherwise.
    double openingQuantity = 0, openingCost = 0;
};

TspxxszsForm::TspxxszsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spxxszsForm"));
    setWindowTitle(QStringLiteral("商品信息设置"));

    auto* info = named(new QGroupBox(QStringLiteral("商品信息"), this), "GroupBox1");
    auto* grid = new QGridLayout(info);
    int row = 0;
    // Adds one caption, field and optional extra widget to the grid and moves on to the next row.
    // The row counter is captured by reference, so the order of the calls is the order on screen.
    auto addRow = [&](const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        grid->addWidget(new QLabel(caption, info), row, 0, Qt::AlignRight);
        grid->addWidget(field, row, 1);
        if (extra) {
            // a "..." button keeps its small size beside its field, however wide the column's note is
            if (qobject_cast<QPushButton*>(extra)) extra->setFixedWidth(28);
            grid->addWidget(extra, row, 2, Qt::AlignLeft);
        }
        ++row;
    };

    Edit1 = named(new QLineEdit(info), "Edit1");
    Edit1->setReadOnly(true);
    Edit1->setToolTip(QStringLiteral("点击后面按钮选择所属类别"));
    SpeedButton5 = button(info, "SpeedButton5", QStringLiteral("..."), QStringLiteral("选择所属类别"));
    addRow(QStringLiteral("所属类别："), Edit1, SpeedButton5);
    Edit2 = named(new QLineEdit(info), "Edit2");
    addRow(QStringLiteral("商品编号："), Edit2);
    Edit3 = named(new QLineEdit(info), "Edit3");
    addRow(QStringLiteral("商品名称："), Edit3);
    ComboBox2 = named(new QComboBox(info), "ComboBox2");
    ComboBox2->setEditable(true);
    // Typed text stays in the edit line only; pressing Enter does not add it to the items.
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    SpeedButton1 = button(info, "SpeedButton1", QStringLiteral("..."), QStringLiteral("设置规格型号"));
    addRow(QStringLiteral("规格型号："), ComboBox2, SpeedButton1);
    ComboBox3 = named(new QComboBox(info), "ComboBox3");
    SpeedButton2 = button(info, "SpeedButton2", QStringLiteral("..."), QStringLiteral("设置商品单位"));
    addRow(QStringLiteral("单    位："), ComboBox3, SpeedButton2);
    ComboBox4 = named(new QComboBox(info), "ComboBox4");
    SpeedButton3 = button(info, "SpeedButton3", QStringLiteral("..."), QStringLiteral("设置商品颜色"));
    addRow(QStringLiteral("颜    色："), ComboBox4, SpeedButton3);
    Edit4 = named(new QLineEdit(info), "Edit4");
    ui::NumericKeyFilter::install(Edit4);
    ui::EmptyEditDefault::install(Edit4, QStringLiteral("0"));
    addRow(QStringLiteral("库存下限："), Edit4);
    CurrencyEdit1 = named(new ui::CurrencyEdit(info), "CurrencyEdit1");
    ui::markNotNegative(CurrencyEdit1);
    addRow(QStringLiteral("预设进价："), CurrencyEdit1);
    CurrencyEdit2 = named(new ui::CurrencyEdit(info), "CurrencyEdit2");
    ui::markNotNegative(CurrencyEdit2);
    SpeedButton4 = button(info, "SpeedButton4", QStringLiteral("..."), QStringLiteral("设置商品售价"));
    addRow(QStringLiteral("预设售价："), CurrencyEdit2, SpeedButton4);
    Edit5 = named(new QLineEdit(info), "Edit5");
    addRow(QStringLiteral("生产厂商："), Edit5);
    Edit6 = named(new QLineEdit(info), "Edit6");
    addRow(QStringLiteral("备    注："), Edit6);
    CurrencyEdit4 = named(new ui::CurrencyEdit(info), "CurrencyEdit4");
    addRow(QStringLiteral("销售提成："), CurrencyEdit4, new QLabel(QStringLiteral("（指销售本商品，给业务员的提成）"), info));
    ComboBox1 = named(new QComboBox(info), "ComboBox1");
    ComboBox1->addItems(kKinds);
    ComboBox1->setCurrentIndex(-1);
    addRow(QStringLiteral("商品类型："), ComboBox1);
    SpeedButton6 = button(info, "SpeedButton6", kPictureCaption);
    grid->addWidget(SpeedButton6, row++, 1, Qt::AlignLeft);

    GroupBox2 = named(new QGroupBox(this), "GroupBox2");
    auto* openingGrid = new QGridLayout(GroupBox2);
    CheckBox1 = named(new QCheckBox(QStringLiteral("期初设定"), GroupBox2), "CheckBox1");
    openingGrid->addWidget(CheckBox1, 0, 0, 1, 2);
    Edit7 = named(new QLineEdit(GroupBox2), "Edit7");
    ui::NumericKeyFilter::install(Edit7);
    ui::EmptyEditDefault::install(Edit7, QStringLiteral("0"));
    openingGrid->addWidget(new QLabel(QStringLiteral("期初库存："), GroupBox2), 1, 0, Qt::AlignRight);
    openingGrid->addWidget(Edit7, 1, 1);
    CurrencyEdit3 = named(new ui::CurrencyEdit(GroupBox2), "CurrencyEdit3");
    ui::markNotNegative(CurrencyEdit3);
    openingGrid->addWidget(new QLabel(QStringLiteral("成本价："), GroupBox2), 2, 0, Qt::AlignRight);
    openingGrid->addWidget(CurrencyEdit3, 2, 1);
    ComboBox5 = named(new QComboBox(GroupBox2), "ComboBox5");
    openingGrid->addWidget(new QLabel(QStringLiteral("存放仓库："), GroupBox2), 3, 0, Qt::AlignRight);
    openingGrid->addWidget(ComboBox5, 3, 1);

    BitBtn1 = button(this, "BitBtn1", QStringLiteral("确定"));
    BitBtn2 = button(this, "BitBtn2", QStringLiteral("取消"));

    Panel1 = named(new QFrame(this), "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    TreeView1 = named(new ui::CategoryTree(Panel1), "TreeView1");
    BitBtn3 = button(Panel1, "BitBtn3", QStringLiteral("确定"));
    BitBtn4 = button(Panel1, "BitBtn4", QStringLiteral("取消"));
    auto* chooser = new QVBoxLayout(Panel1);
    chooser->addWidget(TreeView1, 1);
    auto* chooserButtons = ui::buttonRow({ui::stretch, BitBtn3, BitBtn4});
    chooser->addLayout(chooserButtons);
    Panel1->hide();

    Panel2 = named(new QFrame(this), "Panel2");
    Panel2->setFrameShape(QFrame::StyledPanel);
    Panel2->setMinimumSize(200, 200);
    Image1 = named(new QLabel(Panel2), "Image1");
    Image1->setScaledContents(true);
    Image1->setToolTip(QStringLiteral("点击右键对商品图片进行操作"));
    // A QLabel has no signals for a right click or a double click, so the mouse events are picked
    // up in eventFilter.
    Image1->installEventFilter(this);
    auto* pictureLayout = new QVBoxLayout(Panel2);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(Image1);
    Panel2->hide();
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    ui::on(PopupMenu1->addAction(QStringLiteral("选择图片")), &QAction::triggered, this,
            &TspxxszsForm::ChoosePictureClick);
    ui::on(PopupMenu1->addAction(QStringLiteral("放大图片")), &QAction::triggered, this,
            &TspxxszsForm::EnlargePictureClick);
    ui::on(PopupMenu1->addAction(QStringLiteral("清理图片")), &QAction::triggered, this,
            &TspxxszsForm::ClearPictureClick);

    auto* left = new QVBoxLayout;
    left->addWidget(info);
    left->addWidget(GroupBox2);
    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2});
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);

    ui::on(SpeedButton5, &QPushButton::clicked, this, &TspxxszsForm::SpeedButton5Click);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TspxxszsForm::SpeedButton1Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TspxxszsForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &TspxxszsForm::SpeedButton3Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &TspxxszsForm::SpeedButton4Click);
    ui::on(SpeedButton6, &QPushButton::clicked, this, &TspxxszsForm::SpeedButton6Click);
    // toggled also fires when code changes the box, so a setChecked that alters the state runs
    // CheckBox1Click as well.
    ui::on(CheckBox1, &QCheckBox::toggled, this, &TspxxszsForm::CheckBox1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TspxxszsForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TspxxszsForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TspxxszsForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TspxxszsForm::BitBtn4Click);
    ui::on(TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1DblClick(node); });

    ui::EnterAsTab::install(this);
    // Escape only closes the category chooser.
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); }, [this] {
        if (Panel1->isVisible()) BitBtn4Click();
    });
}

// ---------------------------------------------------------------- opening

void TspxxszsForm::fillListBoxes() {
    // Runs at the start of both openings, before any value is selected, because refilling a box
    // afterwards would disturb the selection.
    FillBasicListBox(ComboBox2, kSpecificationList);
    FillBasicListBox(ComboBox3, kUnitList);
    FillBasicListBox(ComboBox4, kColourList);
}

// What both openings reset: the picture, the chooser and the caller.
void TspxxszsForm::prepareCommon(int callerCode) {
    // Runs before the window is shown. The panels are hidden directly and not through
    // hideSidePanel, which would fit the window to the size remembered from the last opening.
    Image1->clear();
    SpeedButton6->setText(kPictureCaption);
    Panel1->hide();
    Panel2->hide();
    // The remembered size is valid only if a side panel was opened while the window was visible;
    // otherwise no size was forced and there is nothing to undo.
    if (ownSize_.isValid()) {
        // each opening sizes the window afresh: the opening-stock group shows for one caller only
        ownSize_ = QSize();
        // fitSidePanels fixes the size by setting the minimum and the maximum alike, so both
        // limits have to be lifted. Clearing WA_Resized then lets Qt work out a size from the
        // layout at the next show instead of keeping the old one.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setAttribute(Qt::WA_Resized, false);
    }
    ProductEditCallerCode = callerCode;
    // Draft codes belong to a single opening. This only empties the list; the rows themselves are
    // deleted by a save or by reject.
    draftPriceCodes_.clear();
}

void TspxxszsForm::showSidePanel(QFrame* panel) {
    // Remembers the window's size without panels, so it must run before the panel is shown and
    // only while neither panel is open. If the chooser is open and the picture is opened too, the
    // size taken before the chooser stays in force and the widened one is not stored over it.
    if (isVisible() && !Panel1->isVisibleTo(this) && !Panel2->isVisibleTo(this)) ownSize_ = size();
    panel->show();
    fitSidePanels();
}

void TspxxszsForm::hideSidePanel(QFrame* panel) {
    panel->hide();
    fitSidePanels();
}

void TspxxszsForm::fitSidePanels() {
    // Without a remembered size the window has not been widened yet and keeps the size the layout
    // gives it.
    if (!ownSize_.isValid()) return;
    if (!Panel1->isVisibleTo(this) && !Panel2->isVisibleTo(this)) {
        setFixedSize(ownSize_);
        return;
    }
    // The cached size hint predates the panel change and must be dropped before sizeHint is read.
    // expandedTo takes the larger value in each direction: a remembered 420 x 560 and a hint of
    // 700 x 540 give 700 x 560.
    layout()->invalidate();
    setFixedSize(ownSize_.expandedTo(sizeHint()));
}

void TspxxszsForm::OpenForNewProduct(int callerCode) {
    // Sets up an empty form. The boxes are filled first, then the fields reset, and the mode and
    // caller stored, all before showModal, because the user works with the form inside that call.
    fillListBoxes();
    fillFromTable(ComboBox5, QStringLiteral("select [仓库名称] from [仓库]"));

    // The kind box loses any stored kind an earlier product added; callers 2 and 3 keep the last kind.
    const QString lastKind = ComboBox1->currentText();
    // The last kind was read above because clear() loses it. indexOf gives -1 for a text that is
    // not one of kKinds, which leaves the box without a selection.
    ComboBox1->clear();
    ComboBox1->addItems(kKinds);
    if (callerCode == kProductListCaller || callerCode == kBillOfMaterialsCaller)
        ComboBox1->setCurrentIndex(0);
    else
        ComboBox1->setCurrentIndex(kKinds.indexOf(lastKind));
    // The model box is editable, so its text is emptied as well as its selection.
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEditText(QString());
    ComboBox3->setCurrentIndex(-1);
    ComboBox4->setCurrentIndex(-1);
    ComboBox5->setCurrentIndex(ComboBox5->count() > 0 ? 0 : -1);

    // The code is only proposed; the field stays editable and readFields checks it for duplicates
    // when saving.
    Edit2->setText(NextProductCode());
    for (QLineEdit* e : {Edit1, Edit3, Edit4, Edit5, Edit6, Edit7}) e->clear();
    for (ui::CurrencyEdit* e : {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3, CurrencyEdit4}) e->setValue(0);

    CheckBox1->setChecked(false);
    // setChecked emits nothing when the box was already off, so the handler is called directly to
    // make sure that the opening fields are emptied and disabled.
    CheckBox1Click();
    GroupBox2->setVisible(callerCode == kProductListCaller);

    PhotoPath.clear();
    prepareCommon(callerCode);
    Edit2->setEnabled(true);
    // No category yet. Edit1 was emptied too, and readFields refuses an empty Edit1, so -1 is not
    // written to the product. TreeView1DblClick sets both together.
    CategoryId = -1;
    IsNew = 1;
    Edit3->setFocus(Qt::OtherFocusReason);   // the name: the code is proposed, the rest follows it
    ui::showModal(this);
}

void TspxxszsForm::OpenForExistingProduct(const db::Dataset& row, int callerCode) {
    // Copies what it needs out of the row before the window is shown. The row may belong to the
    // product list's dataset, which a save closes and reopens, so it must not be read later.
    fillListBoxes();

    ComboBox1->clear();
    // The items are rebuilt at each opening because keepValue may add a stored kind outside
    // kKinds, which should not remain for the next product.
    ComboBox1->addItems(kKinds);
    keepValue(ComboBox1, row.fieldText(QStringLiteral("商品类型")));
    keepValue(ComboBox2, row.fieldText(QStringLiteral("规格型号")));
    keepValue(ComboBox3, row.fieldText(QStringLiteral("单位")));
    keepValue(ComboBox4, row.fieldText(QStringLiteral("颜色")));

    CategoryId = row.field(QStringLiteral("类别编号")).toInt();
    const QVariant category = korvexsDMForm().mainADOC.scalar(
        QStringLiteral("select [商品类型] from [商品类型] where [编号]=:bh"), {{QStringLiteral("bh"), CategoryId}});
    // If the product's category no longer exists, the field is left empty and readFields refuses
    // the save until another category is chosen.
    Edit1->setText(category.isValid() ? category.toString() : QString());

    // Kept exactly as stored, without trimming, because the update and the hand-back to the caller
    // identify the product by it.
    openedCode_ = row.fieldText(QStringLiteral("商品编号"));
    Edit2->setText(openedCode_);
    Edit3->setText(row.fieldText(QStringLiteral("商品名称")));
    Edit4->setText(FormatGeneral(row.field(QStringLiteral("最低库存")).toDouble()));
    Edit5->setText(row.fieldText(QStringLiteral("生产厂商")));
    Edit6->setText(row.fieldText(QStringLiteral("备注")));
    CurrencyEdit1->setValue(row.field(QStringLiteral("预设进价")).toDouble());
    CurrencyEdit2->setValue(row.field(QStringLiteral("预设售价")).toDouble());
    CurrencyEdit4->setValue(row.field(QStringLiteral("提成金额")).toDouble());
    PhotoPath = row.fieldText(QStringLiteral("商品图片"));

    CheckBox1->setChecked(false);
    GroupBox2->hide();
    prepareCommon(callerCode);
    // Stock records and prices refer to the product by its code, so it is shown here but cannot be
    // edited.
    Edit2->setEnabled(false);
    IsNew = 0;
    Edit3->setFocus(Qt::OtherFocusReason);
    ui::showModal(this);
}

// ---------------------------------------------------------------- save

bool TspxxszsForm::readFields(Fields& f) {
    // Checks stop at the first failure, with a message and the focus on the field concerned.
    // refuse returns false so that a check can report and leave in one statement. After a false
    // result f is only partly filled and must not be saved.
    auto refuse = [](QWidget* field, const QString& text) {
        ui::error(text);
        field->setFocus();
        return false;
    };
    f.code = Edit2->text().trimmed();
    f.name = Edit3->text().trimmed();
    f.unit = ComboBox3->currentText().trimmed();
    if (Edit1->text().trimmed().isEmpty()) return refuse(Edit1, QStringLiteral("所属类别不能为空！"));
    if (f.code.isEmpty()) return refuse(Edit2, QStringLiteral("商品编号不能为空！"));
    if (f.name.isEmpty()) return refuse(Edit3, QStringLiteral("商品名称不能为空！"));
    if (f.unit.isEmpty()) return refuse(ComboBox3, QStringLiteral("单位不能为空！"));
    // Only a new product is checked for a duplicate code; an existing one would find its own row.
    if (IsNew == 1 && korvexsDMForm()
                          .mainADOC
                          .scalar(QStringLiteral("select [编号] from [商品信息] where [商品编号]=:spbh"),
                                  {{QStringLiteral("spbh"), f.code}})
                          .isValid()) {
        ui::warn(QStringLiteral("重复的商品编号！"));
        Edit2->setFocus();
        return false;
    }

    // The check box alone does not decide: opening stock is written only for a new product opened
    // from the product list, the one case in which the group is shown.
    f.opening = IsNew == 1 && ProductEditCallerCode == kProductListCaller && CheckBox1->isChecked();
    // An empty quantity counts as 0. The text is written back to the field, so the user sees the
    // value that is used.
    if (Edit4->text().trimmed().isEmpty()) Edit4->setText(QStringLiteral("0"));
    if (Edit7->text().trimmed().isEmpty()) Edit7->setText(QStringLiteral("0"));

    money::Decimal lowerLimit, openingQuantity;
    if (!readDecimal(Edit4, QStringLiteral("库存下限"), &lowerLimit)) return false;
    const auto notNegative = ui::NumberSign::NotNegative;
    if (!readMoney(CurrencyEdit1, QStringLiteral("预设进价"), &f.purchasePrice, notNegative)) return false;
    if (!readMoney(CurrencyEdit2, QStringLiteral("预设售价"), &f.salePrice, notNegative)) return false;
    // The commission is read without a sign limit, so unlike the prices it may be negative.
    if (!readMoney(CurrencyEdit4, QStringLiteral("销售提成"), &f.commission)) return false;
    // The opening fields are read only when they will be written; a leftover value in them cannot
    // block any other save.
    if (f.opening) {
        if (!readDecimal(Edit7, QStringLiteral("期初库存"), &openingQuantity)) return false;
        if (!readMoney(CurrencyEdit3, QStringLiteral("成本价"), &f.openingCost, notNegative)) return false;
        f.warehouse = ComboBox5->currentText().trimmed();
        if (f.warehouse.isEmpty()) return refuse(ComboBox5, QStringLiteral("存放仓库不能为空！"));
        f.openingQuantity = openingQuantity.toDouble();
    }
    // The limit is stored with four decimals: 2.34567 becomes 2.3457.
    f.lowerLimit = lowerLimit.rounded(4).toDouble();

    f.model = ComboBox2->currentText().trimmed();
    f.colour = ComboBox4->currentText().trimmed();
    f.manufacturer = Edit5->text().trimmed();
    f.remark = Edit6->text().trimmed();
    f.kind = ComboBox1->currentText().trimmed();
    return true;
}

// Saves and closes. Nothing is written until readFields accepts the whole form, and on a database
// error the dialog stays open with its entries, so the user can correct them and try again.
void TspxxszsForm::BitBtn1Click() {
    Fields f;
    if (!readFields(f)) return;

    // Values shared by the insert and the update. They are bound by name, so each name here must
    // match a placeholder in both statements.
    const db::Params common = {
        {QStringLiteral("spbh"), f.code},          {QStringLiteral("spmc"), f.name},
        {QStringLiteral("dw"), f.unit},            {QStringLiteral("ggxh"), f.model},
        {QStringLiteral("ys"), f.colour},          {QStringLiteral("zdkc"), f.lowerLimit},
        {QStringLiteral("ysjj"), f.purchasePrice}, {QStringLiteral("yssj"), f.salePrice},
        {QStringLiteral("sccs"), f.manufacturer},  {QStringLiteral("bz"), f.remark},
        {QStringLiteral("lbbh"), CategoryId},      {QStringLiteral("tcje"), f.commission},
        {QStringLiteral("sptp"), PhotoPath},       {QStringLiteral("splx"), f.kind},
    };
    db::Connection& c = korvexsDMForm().mainADOC;
    try {
        db::Transaction t(c);
        if (IsNew == 1) {
            db::Params p = common;
            // A new product starts enabled, with its last purchase price equal to the preset one,
            // no sales and no purchase date. Cost and stock come from the opening fields: 10
            // pieces at 3.50 give a stock of 10 and a cost of 3.50, and without an opening both
            // are 0.
            p.insert(p.end(), {{QStringLiteral("jy"), QStringLiteral("否")},
                               {QStringLiteral("zjjj"), f.purchasePrice},
                               {QStringLiteral("cbj"), f.opening ? f.openingCost : 0.0},
                               {QStringLiteral("kcsl"), f.opening ? f.openingQuantity : 0.0},
                               {QStringLiteral("xszs"), 0.0},
                               {QStringLiteral("xsze"), 0.0},
                               {QStringLiteral("jhrq"), QVariant()}});
            c.exec(QStringLiteral(
                       "insert into [商品信息] ([商品编号],[商品名称],[禁用],[单位],[规格型号],[颜色],[最低库存],[预设进价],"
                       "[预设售价],[最近进价],[成本价],[生产厂商],[备注],[类别编号],[提成金额],[库存数量],[销售总数],"
                       "[销售总额],[商品图片],[商品类型],[进货日期])"
                       " values(:spbh,:spmc,:jy,:dw,:ggxh,:ys,:zdkc,:ysjj,:yssj,:zjjj,:cbj,:sccs,:bz,:lbbh,:tcje,:kcsl,"
                       ":xszs,:xsze,:sptp,:splx,:jhrq)"),
                   p);
            // The warehouse row carries the same quantity as the product's total stock, as opening
            // stock and as current quantity. Both inserts share the transaction so that total and
            // warehouse cannot drift apart.
            if (f.opening)
                c.exec(QStringLiteral("insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价])"
                                      " values(:spbh,:shck,:qckc,:sl,:dj)"),
                       {{QStringLiteral("spbh"), f.code},
                        {QStringLiteral("shck"), f.warehouse},
                        {QStringLiteral("qckc"), f.openingQuantity},
                        {QStringLiteral("sl"), f.openingQuantity},
                        {QStringLiteral("dj"), f.openingCost}});
        } else {
            // The code cannot be changed; the row is found by its code as stored, which may carry blanks
            // (an imported code) that the trimmed field text lacks.
            db::Params p = common;
            for (auto& [name, value] : p)
                if (name == QStringLiteral("spbh")) value = openedCode_;
            // Stock, cost, last purchase price, sales totals and the disabled mark are left out on
            // purpose: the dialog does not edit them, and an old value must not overwrite what has
            // been booked since.
            c.exec(QStringLiteral("update [商品信息] set [商品名称]=:spmc,[单位]=:dw,[规格型号]=:ggxh,[颜色]=:ys,"
                                  "[最低库存]=:zdkc,[预设进价]=:ysjj,[预设售价]=:yssj,"
                                  "[生产厂商]=:sccs,[备注]=:bz,[类别编号]=:lbbh,[提成金额]=:tcje,[商品图片]=:sptp,"
                                  "[商品类型]=:splx where [商品编号]=:spbh"),
                   p);
        }
        // Runs after the insert and inside the same transaction. If prices were opened for A1, the
        // code was changed to A2 and prices opened again, saving A2 removes the rows of A1 and
        // keeps those of A2.
        discardDraftPrices(c, f.code);
        t.commit();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // Emptied only after the commit. After a failed save the codes are still listed, so a later
    // save or cancel can remove their rows.
    draftPriceCodes_.clear();

    // The product list shows the row as written.
    db::Dataset& list = korvexsDMForm().ADODS_spxx;
    // Closing and opening runs the query again. A list that is not open is left closed.
    if (list.isOpen()) {
        list.close();
        list.open();
    }

    if (ProductEditCallerCode == kProductListCaller) {
        // The grid's columns need their layout again after the reopening. The exists test keeps
        // this from creating the list window just to lay it out.
        if (forms::exists<TspxxszForm>()) forms::get<TspxxszForm>().ApplyGridLayout();
    } else {
        SavedProduct product;
        // An existing product is reported under its stored code, blanks included, so the receiver
        // can find the row by it.
        product.code = IsNew == 1 ? f.code : openedCode_;
        product.name = f.name;
        product.model = f.model;
        product.unit = f.unit;
        product.manufacturer = f.manufacturer;
        product.colour = f.colour;
        // Never empty here, since readFields has replaced an empty text with "0".
        product.stockText = Edit7->text();
        product.remark = f.remark;
        product.purchasePrice = f.purchasePrice;
        product.isNew = IsNew == 1;
        // The receiver gets the product while this dialog is still open; accept closes it
        // afterwards.
        ProductEditTargets().deliver(ProductEditCallerCode, product);
    }
    accept();
}

void TspxxszsForm::BitBtn2Click() { reject(); }

// Overrides QDialog's reject so that closing the window by its title bar cleans up just as the
// cancel button does. If the cleanup fails, the error is shown and the window closes all the same.
void TspxxszsForm::reject() {
    if (!draftPriceCodes_.isEmpty()) {
        db::Connection& c = korvexsDMForm().mainADOC;
        try {
            db::Transaction t(c);
            // No product was saved, so there is no code to spare. The delete itself still leaves
            // alone the rows of codes that belong to a product.
            discardDraftPrices(c, QString());
            t.commit();
        } catch (const db::Error& e) {
            ui::error(e.text());
        }
        draftPriceCodes_.clear();
    }
    QDialog::reject();
}

// A code some product holds by now keeps its rows: they are that product's.
void TspxxszsForm::discardDraftPrices(db::Connection& c, const QString& kept) {
    // Opens no transaction of its own; both callers run it inside theirs and commit afterwards. It
    // does not empty the list either, because that has to wait for the commit.
    for (const QString& code : std::as_const(draftPriceCodes_)) {
        if (code == kept) continue;
        c.exec(QStringLiteral("delete from [商品售价] where [商品编号]=:spbh"
                              " and not exists (select 1 from [商品信息] where [商品编号]=:spbh)"),
               {{QStringLiteral("spbh"), code}});
    }
}

// ---------------------------------------------------------------- lists and prices

void TspxxszsForm::SpeedButton1Click() { OpenBasicList(kSpecificationList); }
void TspxxszsForm::SpeedButton2Click() { OpenBasicList(kUnitList); }
void TspxxszsForm::SpeedButton3Click() { OpenBasicList(kColourList); }

// Refreshes the box that belongs to a basic list, using the same constants that the three buttons
// pass to OpenBasicList. A kind without a box here is ignored.
void TspxxszsForm::RefillListBox(int listKind, const QString& chosen, bool select) {
    QComboBox* box = listKind == kSpecificationList ? ComboBox2
                     : listKind == kUnitList        ? ComboBox3
                     : listKind == kColourList      ? ComboBox4
                                                    : nullptr;
    if (!box) return;
    // Read before the refill, which replaces the items. Without a selection the former text is put
    // back by keepValue, even if it has been removed from the list.
    const QString before = box->currentText();
    FillBasicListBox(box, listKind);
    if (select)
        SelectBasicListValue(box, chosen);
    else
        keepValue(box, before);
}

// Opens the price list of the code in the field. A code without price rows first gets five, named
// 售价1 to 售价5, at 0, so that there is something to edit. This works for a product that is not saved
// yet, which is why those codes are tracked.
void TspxxszsForm::SpeedButton4Click() {
    const QString code = Edit2->text().trimmed();
    if (code.isEmpty()) {
        ui::warn(QStringLiteral("请输入商品编号！"));
        Edit2->setFocus();
        return;
    }
    auto& dm = korvexsDMForm();
    db::Dataset& prices = dm.ADOQ_spsj;
    try {
        prices.close();
        prices.param(QStringLiteral("spbh"), code).open();
        if (prices.isEmpty()) {
            // Tells a stored product without prices from a code that is only typed in. Only the
            // rows of the latter are drafts to be removed on cancel.
            const bool saved = dm.mainADOC
                                   .scalar(QStringLiteral("select 1 from [商品信息] where [商品编号]=:spbh"),
                                           {{QStringLiteral("spbh"), code}})
                                   .isValid();
            db::Transaction t(dm.mainADOC);
            for (int i = 1; i <= 5; ++i)
                dm.mainADOC.exec(QStringLiteral("insert into [商品售价] ([商品编号],[售价列表],[售价]) values(:spbh,:sjlb,:sj)"),
                                 {{QStringLiteral("spbh"), code},
                                  {QStringLiteral("sjlb"), QStringLiteral("售价%1").arg(i)},
                                  {QStringLiteral("sj"), 0.0}});
            t.commit();
            // Recorded after the commit, so the list names only codes whose rows were really
            // written.
            if (!saved && !draftPriceCodes_.contains(code)) draftPriceCodes_.append(code);
            // The query ran before the rows existed and has to be opened again to contain them.
            prices.close();
            prices.open();
        }
    } catch (const db::Error& e) {
        // Leaves the query closed after a failure, and the price window is not opened.
        prices.close();
        ui::error(e.text());
        return;
    }
    forms::get<TspsjlbForm>().Open(1);
}

// ---------------------------------------------------------------- category chooser

void TspxxszsForm::SpeedButton5Click() {
    // A second click while the chooser is open must not refill the tree, which would lose the node
    // the user has selected. Otherwise the tree is filled at each opening and shows the current
    // categories.
    if (Panel1->isVisible()) return;
    FillCategoryTree(TreeView1);
    showSidePanel(Panel1);
}

// Takes the same path as a double click. With nothing selected the node is null and the chooser
// stays open.
void TspxxszsForm::BitBtn3Click() { TreeView1DblClick(TreeView1->currentItem()); }

void TspxxszsForm::TreeView1DblClick(QTreeWidgetItem* node) {
    // Only a category without sub-categories holds products.
    if (!node || node->childCount() > 0) return;
    // The id is what gets saved, while the name is what readFields checks, so the two must change
    // together.
    CategoryId = ui::CategoryTree::nodeId(node);
    Edit1->setText(node->text(0));
    hideSidePanel(Panel1);
}

// Leaves CategoryId and Edit1 as they were.
void TspxxszsForm::BitBtn4Click() { hideSidePanel(Panel1); }

// ---------------------------------------------------------------- opening stock

void TspxxszsForm::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    // Switching off discards what was typed, so switching on again starts from empty fields.
    if (!on) {
        Edit7->clear();
        CurrencyEdit3->setValue(0);
    }
    Edit7->setEnabled(on);
    CurrencyEdit3->setEnabled(on);
    ComboBox5->setEnabled(on);
    if (on) Edit7->setFocus();
}

// ---------------------------------------------------------------- picture

bool TspxxszsForm::pictureFileReadable() const {
    // Tests only that the path names an existing file, not that it holds a picture; callers must
    // still expect an empty pixmap.
    return !PhotoPath.isEmpty() && QFileInfo(PhotoPath).isFile();
}

void TspxxszsForm::showPicture() {
    // Cleared first, so a missing file shows an empty panel and not the previous picture.
    Image1->clear();
    if (pictureFileReadable()) Image1->setPixmap(QPixmap(PhotoPath));
}

void TspxxszsForm::SpeedButton6Click() {
    // Acts as a switch: the button's caption and the panel change together. Hiding the picture
    // leaves PhotoPath untouched.
    if (Panel2->isVisibleTo(this)) {
        hideSidePanel(Panel2);
        SpeedButton6->setText(kPictureCaption);
        return;
    }
    SpeedButton6->setText(kHidePictureCaption);
    showPicture();
    showSidePanel(Panel2);
}

void TspxxszsForm::ChoosePictureClick() {
    const QString path = ui::chooseOpenFile(QStringLiteral("选择图片"),
                                            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                            QStringLiteral("图片文件 (*.jpg *.jpeg *.bmp *.gif *.png *.ico)"));
    if (path.isEmpty()) return;
    // A path is stored only for a picture that can be shown; the file stays where it lies.
    QImageReader reader(path);
    // Decoded before anything is stored; when it fails, the former path and picture remain.
    const QImage picture = reader.read();
    if (picture.isNull()) {
        ui::warn(QStringLiteral("该图片文件不存在或无法读取！"));
        return;
    }
    // Stored as an absolute path, so it does not depend on the working directory. It reaches the
    // database only when the product is saved.
    PhotoPath = QFileInfo(path).absoluteFilePath();
    Image1->setPixmap(QPixmap::fromImage(picture));
}

void TspxxszsForm::EnlargePictureClick() {
    // The pixmap is tested as well as the file, because a file that exists may still not decode as
    // a picture.
    const QPixmap picture = pictureFileReadable() ? QPixmap(PhotoPath) : QPixmap();
    if (picture.isNull()) {
        ui::warn(QStringLiteral("该商品图片不存在！"));
        return;
    }
    auto& photo = forms::get<TphotoForm>();
    photo.Image1->setPixmap(picture);
    photo.resize(picture.size());
    const QRect frame = forms::exists<TmainForm>() ? mainForm().geometry() : QRect(0, 0, 0, 0);
    // Centres the picture by the main window's size: 800 x 600 in 1200 x 800 goes to (200, 100). A
    // picture wider than the window would give a negative position, so 0 is the lower bound;
    // without a main window the larger picture likewise lands at (0, 0).
    photo.move(std::max(0, (frame.width() - picture.width()) / 2), std::max(0, (frame.height() - picture.height()) / 2));
    ui::showModal(&photo);
}

void TspxxszsForm::ClearPictureClick() {
    // Only the reference is dropped; the file stays on disk, and the stored path changes with the
    // next save.
    PhotoPath.clear();
    Image1->clear();
}

void TspxxszsForm::Image1DblClick() {
    // Decided by the path and not by what is displayed: if the file has gone, the enlarging call
    // warns and no new picture is asked for.
    if (!PhotoPath.isEmpty())
        EnlargePictureClick();
    else
        ChoosePictureClick();
}

bool TspxxszsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1) {
        // The menu opens on release of the right button. popup returns at once, so the filter does
        // not wait for the choice. Returning true ends the handling of the event; everything else
        // goes on to QDialog.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                PopupMenu1->popup(mouse->globalPosition().toPoint());
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            Image1DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
