/*
 * Runs the retail counter window, from typing codes through holding and resuming to checkout. The
 * lines live in a working table that is written through mainADOC and shown through ADODS_tmpxsd,
 * so code that writes the table directly must reopen or refresh that dataset and then call
 * LinesChanged for the total. ResumedSale and the number in Label7 belong together: when the flag
 * is 1, holding and checkout pass that number on, otherwise they pass an empty one. CheckOut
 * validates, asks for payment, stores and then prints, and its callers clear or close the lines
 * only after it returns true.
 */
#include "sales/posxs.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "app/session.h"
#include "app/userinfo.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "purchasing/linedialog.h"
#include "data/numbering.h"
#include "data/tradedoc.h"
#include "db/error.h"
#include "master/xzkh.h"
#include "purchasing/additems.h"
#include "sales/fk.h"
#include "sales/jg.h"
#include "sales/posxsreport.h"
#include "sales/registration.h"
#include "sales/retailsale.h"
#include "sales/spxsxgsp.h"
#include "sales/spxszjsp.h"
#include "ui/datagrid.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

using ui::named;

// The quantity box starts at this value, returns to it after each accepted code, and takes it when
// left blank.
const QString kOneQuantity = QStringLiteral("1.0000");

// In a QDialog an auto-default button can be pressed by Enter, which in this window has to confirm
// the typed code instead.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
    b->setMinimumHeight(36);
    return b;
}

// A pointSize of 0 keeps the size of the label's own font.
QLabel* redBold(QWidget* parent, const char* name, int pointSize = 0) {
    auto* l = named(new QLabel(parent), name);
    QFont f = l->font();
    f.setBold(true);
    if (pointSize > 0) f.setPointSize(pointSize);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

db::Dataset& lines() { return korvexsDMForm().ADODS_tmpxsd; }

QString today() { return dateText(QDate::currentDate()); }

}  // namespace

TposxsForm::TposxsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("posxsForm"));
    setWindowTitle(QStringLiteral("零售销售"));

    Edit1 = named(new QLineEdit(this), "Edit1");
    SpeedButton1 = ui::namedButton(QStringLiteral("..."), QStringLiteral("SpeedButton1"), this, ui::kNoAutoDefault);
    SpeedButton1->setToolTip(QStringLiteral("选择客户"));
    SpeedButton1->setFixedWidth(32);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    ComboBox1->setMinimumWidth(120);
    ComboBox2->setMinimumWidth(120);
    Label7 = redBold(this, "Label7");
    Label12 = redBold(this, "Label12");
    Edit4 = named(new QLineEdit(this), "Edit4");
    Edit2 = named(new QLineEdit(this), "Edit2");
    QFont codeFont = Edit2->font();
    codeFont.setPointSize(16);
    Edit2->setFont(codeFont);
    Edit2->setToolTip(QStringLiteral("回车键确认输入完毕"));
    Edit3 = named(new QLineEdit(this), "Edit3");
    Edit3->setFont(codeFont);
    Edit3->setMaximumWidth(140);
    // The filter is the signed one to match NumberSign::Any in Edit2Enter, where the quantity is
    // read.
    ui::SignedNumericKeyFilter::install(Edit3);
    Label11 = redBold(this, "Label11", 24);
    Label11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label11->setMinimumWidth(180);
    DBGrid1 = ui::documentGrid(this, "DBGrid1");
    DBGrid1->setMinimumSize(600, 320);
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("添加商品"));
    BitBtn2 = button(this, "BitBtn2", QStringLiteral("修改商品"));
    BitBtn3 = button(this, "BitBtn3", QStringLiteral("删除商品"));
    BitBtn4 = button(this, "BitBtn4", QStringLiteral("全部删除"));
    BitBtn5 = button(this, "BitBtn5", QStringLiteral("挂单"));
    BitBtn6 = button(this, "BitBtn6", QStringLiteral("解挂"));
    BitBtn7 = button(this, "BitBtn7", QStringLiteral("结帐"));
    BitBtn8 = button(this, "BitBtn8", QStringLiteral("退出"));

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("客户："), this), 0, 0);
    auto* customer = new QHBoxLayout;
    customer->addWidget(Edit1, 1);
    customer->addWidget(SpeedButton1);
    head->addLayout(customer, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("仓  库："), this), 0, 2);
    head->addWidget(ComboBox1, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("经 办 人："), this), 0, 4);
    head->addWidget(ComboBox2, 0, 5);
    head->addWidget(Label7, 1, 0, 1, 2);
    head->addWidget(new QLabel(QStringLiteral("收银员："), this), 1, 2);
    head->addWidget(Label12, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("备    注："), this), 2, 0);
    head->addWidget(Edit4, 2, 1, 1, 5);
    auto* entry = new QHBoxLayout;
    auto* codeCaption = new QLabel(QStringLiteral("请输入商品编号："), this);
    codeCaption->setFont(codeFont);
    entry->addWidget(codeCaption);
    entry->addWidget(Edit2, 1);
    auto* quantityCaption = new QLabel(QStringLiteral("数量："), this);
    quantityCaption->setFont(codeFont);
    entry->addWidget(quantityCaption);
    entry->addWidget(Edit3);
    auto* total = new QHBoxLayout;
    auto* totalCaption = new QLabel(QStringLiteral("总计金额："), this);
    totalCaption->setFont(codeFont);
    total->addStretch(1);
    total->addWidget(totalCaption);
    total->addWidget(Label11);
    auto* left = new QVBoxLayout;
    left->addLayout(head);
    left->addLayout(entry);
    left->addWidget(DBGrid1, 1);
    left->addLayout(total);
    auto* right = new QVBoxLayout;
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7, BitBtn8}) right->addWidget(b);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    setTabOrder(Edit2, Edit3);

    ui::on(Edit2, &QLineEdit::returnPressed, this, &TposxsForm::Edit2Enter);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TposxsForm::SpeedButton1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TposxsForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TposxsForm::BitBtn2Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn2Click(); });
    ui::on(BitBtn3, &QPushButton::clicked, this, &TposxsForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TposxsForm::BitBtn4Click);
    ui::on(BitBtn5, &QPushButton::clicked, this, &TposxsForm::BitBtn5Click);
    ui::on(BitBtn6, &QPushButton::clicked, this, &TposxsForm::BitBtn6Click);
    ui::on(BitBtn7, &QPushButton::clicked, this, &TposxsForm::BitBtn7Click);
    ui::on(BitBtn8, &QPushButton::clicked, this, &TposxsForm::BitBtn8Click);
    ui::ExitGuard::install(this, [this] { BitBtn8Click(); });
    dialogs::fixDialogFrame(*this);
}

// ---- opening, the number, the total

void TposxsForm::OpenSale() {
    FillWarehouseChoices(ComboBox1);
    FillEmployeeChoices(ComboBox2);
    Edit1->setText(QStringLiteral("普通客户"));
    Edit2->clear();
    Edit3->setText(kOneQuantity);
    Edit4->clear();
    // The first warehouse is preselected, or nothing when the list is empty. The handler starts
    // unselected, so CheckOut refuses the sale until somebody is chosen.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(-1);
    Label12->setText(app::currentOperator());
    Label11->setText(QStringLiteral("0.00"));
    ShowNextNumber();
    EmptyLines();
    ResumedSale = 0;
    Edit2->setFocus();
    dialogs::centreOnScreen(*this);
    ui::showModal(this);
}

// For a new sale this number is only for display: checkout passes an empty number and prints the
// one CheckOutRetailSale returns. On a database error the label keeps its previous text.
void TposxsForm::ShowNextNumber() {
    try {
        Label7->setText(kNumberCaption +
                        NextDocumentNumber(korvexsDMForm().mainADOC, DocumentFamily::Sale, QDate::currentDate()));
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

// The window keeps a resumed sale's number nowhere but in Label7, so changing that text while
// ResumedSale is 1 changes which held sale is replaced.
QString TposxsForm::ShownNumber() const { return NumberOfLabel(Label7); }

// Closes the dataset, empties the table behind it and opens it again, so the grid shows the empty
// table and not rows that are gone. Label11 is not touched here: OpenSale and StartNewSale write
// "0.00" themselves, and BitBtn4Click calls LinesChanged.
void TposxsForm::EmptyLines() {
    auto& dm = korvexsDMForm();
    dm.ADODS_tmpxsd.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::SaleLines);
    dm.ADODS_tmpxsd.open();
    DBGrid1->setDataset(&dm.ADODS_tmpxsd);
    ui::setColumnWidths(DBGrid1, {40, 130, 50, 80, 50, 50, 50, 50, 60});
    DBGrid1->setColumnHidden(QStringLiteral("商品编号"));
}

bool TposxsForm::hasLines() const { return lines().isOpen() && !lines().isEmpty(); }

// Adds in money::Decimal because binary doubles drift: 0.1 + 0.2 in double gives
// 0.30000000000000004. The result goes back to double only once, at the end. A closed dataset
// counts as 0.
double TposxsForm::LinesTotal() const {
    const auto& ds = lines();
    if (!ds.isOpen()) return 0;
    const int column = ds.fieldIndex(QStringLiteral("总金额"));
    money::Decimal sum;
    for (int row = 0; row < ds.recordCount(); ++row) sum = sum + money::Decimal::fromDouble(ds.number(row, column));
    return sum.toDouble();
}

void TposxsForm::LinesChanged() { Label11->setText(FormatFixed(LinesTotal(), 2)); }

// ---- code entry

void TposxsForm::Edit2Enter() {
    const QString code = Edit2->text().trimmed();
    if (code.isEmpty()) return;
    auto& dm = korvexsDMForm();
    auto& product = dm.ADOQ_spbhxx;
    // The query is shared through the data module, so it is closed before the new code is bound
    // and opened again for this lookup.
    product.close();
    product.param(QStringLiteral("spbh"), code).open();
    if (product.isEmpty()) {
        product.close();
        ui::warn(QStringLiteral("仓库里没有所查询的商品信息，请重新录入！"));
        Edit2->setFocus();
        Edit2->selectAll();
        return;
    }
    if (Edit3->text().trimmed().isEmpty()) Edit3->setText(kOneQuantity);
    // The quantity is checked before any line is begun, so a bad one leaves the lines as they were.
    const auto typed = ReadLineQuantity(Edit3, QStringLiteral("数量"), ui::NumberSign::Any);
    if (!typed) {
        product.close();
        return;
    }
    // From here the quantity is known to be readable. It may be negative, and the amount then is
    // too.
    const double q = *typed;
    WorkingLine l;
    l.productName = product.fieldText(QStringLiteral("商品名称"));
    l.unit = product.fieldText(QStringLiteral("单位"));
    l.model = product.fieldText(QStringLiteral("规格型号"));
    l.colour = product.fieldText(QStringLiteral("颜色"));
    l.price = product.fieldNumber(QStringLiteral("预设售价"));
    // A rate of 1 means no discount, which fits the amount below: a preset price of 12.50 and a
    // quantity of 3 give 37.50.
    l.discountRate = 1;
    l.quantity = q;
    l.amount = LineAmount(l.price, q);
    l.productCode = code;
    // The fields needed are already copied into l, so the query can close before the early return
    // below.
    product.close();
    if (!ui::withinBound(l.amount)) {
        ui::refuse(Edit3, QStringLiteral("单价与数量的乘积过大，无法计算金额！"));
        Edit3->selectAll();
        return;
    }
    // On failure the code and the quantity stay in their boxes, so Enter can be pressed again
    // without retyping.
    try {
        AppendWorkingLine(dm.mainADOC, WorkingTable::SaleLines, l);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // The row was written through the connection and not through this dataset, so the grid sees it
    // only after a refresh.
    lines().refresh();
    lines().last();
    LinesChanged();
    // The fields are reset and the focus returns to the code box, so the next code can be typed or
    // scanned straight away.
    Edit2->clear();
    Edit3->setText(kOneQuantity);
    Edit2->setFocus();
}

// ---- lines

void TposxsForm::SpeedButton1Click() { forms::get<TxzkhForm>().OpenPartyPicker(kPosxsCustomerCaller); }

// The warehouse is checked first because the add-items window is opened for that warehouse.
void TposxsForm::BitBtn1Click() {
    const QString warehouse = ComboBox1->currentText().trimmed();
    if (warehouse.isEmpty()) {
        ui::refuse(ComboBox1, QStringLiteral("出货仓库不能为空！"));
        return;
    }
    forms::get<TspxszjspForm>().OpenAddItems(kIntoRetailLines, warehouse);
    LinesChanged();
}

void TposxsForm::BitBtn2Click() {
    ShowChangeSaleLine(lines(), kRetailLine);
    LinesChanged();
}

void TposxsForm::BitBtn3Click() {
    // The amount handed to the callback is ignored. LinesChanged sums all lines afresh each time,
    // so the second call below does no harm.
    DeleteLineFollowingAmounts(lines(), [this](double) { LinesChanged(); });
    LinesChanged();
}

void TposxsForm::BitBtn4Click() {
    if (!hasLines()) return;
    if (!ui::confirm(QStringLiteral("是否要删除全部商品信息？"))) return;
    // Only the lines go. ResumedSale and the shown number stay, so lines entered after this still
    // replace the held sale when it is held again or checked out.
    EmptyLines();
    LinesChanged();
}

// ---- hold and resume

void TposxsForm::BitBtn5Click() {
    if (!hasLines()) return;
    if (!ui::confirm(QStringLiteral("确定挂单吗？"))) return;
    auto& c = korvexsDMForm().mainADOC;
    try {
        // The working lines are read back from the table, so what is held is what the table
        // contains at this moment. An error returns before StartNewSale, which leaves the window
        // as it was for another try.
        HoldRetailSale(c, ResumedSale == 1 ? ShownNumber() : QString(), Edit4->text(),
                       ReadWorkingLines(c, WorkingTable::SaleLines), QDate::currentDate());
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    ui::warn(QStringLiteral("恭喜，挂单成功！"));
    StartNewSale();
}

void TposxsForm::BitBtn6Click() {
    // Taking up a held sale empties the working table, so it is refused while there are lines that
    // would be lost.
    if (hasLines()) {
        ui::warn(QStringLiteral("系统处于销售状态，不能解挂！"));
        return;
    }
    forms::get<TjgForm>().OpenHeldSales();
    Edit2->setFocus();
}

// Replaces the working lines with those of a held sale. Database errors are not caught here but
// pass to TjgForm::BitBtn1Click, which reports them. The number, the remark and ResumedSale are
// set after the commit, so a failed copy does not mark the window as resumed.
void TposxsForm::TakeUpHeldSale(const QString& number, const QString& remark, const std::vector<TradeLine>& held) {
    auto& dm = korvexsDMForm();
    dm.ADODS_tmpxsd.close();
    {
        // Emptying and refilling share one transaction, so a failure halfway does not commit a
        // partly copied sale.
        db::Transaction t(dm.mainADOC);
        EmptyWorkingTable(dm.mainADOC, WorkingTable::SaleLines);
        for (const TradeLine& h : held) {
            WorkingLine l;
            l.productName = h.productName;
            l.unit = h.unit;
            l.model = h.model;
            l.colour = h.colour;
            // Price, rate and amount are taken as they were held. They are not worked out again
            // from the product's present preset price.
            l.price = h.price;
            l.discountRate = h.discountRate;
            l.quantity = h.quantity;
            l.amount = h.amount;
            l.productCode = h.productCode;
            AppendWorkingLine(dm.mainADOC, WorkingTable::SaleLines, l);
        }
        t.commit();
    }
    dm.ADODS_tmpxsd.open();
    Edit4->setText(remark);
    Label7->setText(kNumberCaption + number);
    LinesChanged();
    ResumedSale = 1;
}

// ---- checkout and leaving

bool TposxsForm::CheckOut(const QString& noWarehouseText) {
    auto& c = korvexsDMForm().mainADOC;
    const QString customer = Edit1->text().trimmed();
    const QString warehouse = ComboBox1->currentText().trimmed();
    const QString handler = ComboBox2->currentText().trimmed();
    // The checks run from the cheapest on, and each one stops the checkout before payment is asked
    // for. The warehouse message comes from the caller because the checkout and exit buttons word
    // it differently.
    if (customer.isEmpty()) return ui::refuse(Edit1, QStringLiteral("客户名称不能为空！"));
    if (warehouse.isEmpty()) return ui::refuse(ComboBox1, noWarehouseText);
    if (handler.isEmpty()) return ui::refuse(ComboBox2, QStringLiteral("经办人不能为空！"));
    // The customer box accepts free text, so the name has to match a row in [客户]. The default
    // customer set by OpenSale gets no exemption.
    if (!c.readRow(QStringLiteral("select [编号] from [客户] where [客户名称]=:khmc"), {{"khmc", customer}}))
        return ui::refuse(Edit1, QStringLiteral("客户名称不正确，请重新输入！"));

    // The sum is taken once and used for the payment dialog, the stored amounts and the receipt,
    // so they cannot differ. A total of 240 is stored as 240 due and 240 received.
    const double total = LinesTotal();
    // Payment comes before storing, so cancelling it returns with nothing written and the lines
    // still in place.
    if (!AskPayment(total)) return false;

    SaleEntry e;
    e.date = today();
    e.customer = customer;
    e.warehouse = warehouse;
    e.due = total;
    e.received = total;
    e.handler = handler;
    e.operatorName = Label12->text();
    e.remark = Edit4->text().trimmed();
    QString number;
    try {
        // The returned number goes on the receipt, not the one in Label7, which for a new sale was
        // only a forecast.
        number = CheckOutRetailSale(c, e, ResumedSale == 1 ? ShownNumber() : QString(),
                                    ReadWorkingLines(c, WorkingTable::SaleLines));
    } catch (const db::Error& err) {
        ui::error(err.text());
        return false;
    }

    RetailReceipt r;
    r.customer = customer;
    r.total = FormatFixed(total, 2);
    r.paidAt = QDateTime::currentDateTime().toString(QStringLiteral("yy-MM-dd hh:mm"));
    r.cashier = Label12->text();
    r.number = number;
    r.company = CompanyName();
    try {
        // Printing has to happen here, while lines() still holds the sale: after a true result the
        // callers empty or close it.
        PrintRetailReceipt(r, lines());
    } catch (const std::exception& err) {
        // the sale is stored; a receipt that cannot be laid out must not hide that
        ui::error(QString::fromUtf8(err.what()));
    }
    return true;
}

// Prepares the next sale after a checkout or a hold. Customer, warehouse and handler are kept for
// the next buyer, whereas OpenSale resets them.
void TposxsForm::StartNewSale() {
    ShowNextNumber();
    Label11->setText(QStringLiteral("0.00"));
    Edit2->clear();
    Edit3->setText(kOneQuantity);
    Edit4->clear();
    ResumedSale = 0;
    EmptyLines();
    Edit2->setFocus();
}

void TposxsForm::BitBtn7Click() {
    if (!hasLines()) {
        ui::error(QStringLiteral("单据中没有业务发生不能保存！"));
        return;
    }
    if (!CheckOut(QStringLiteral("仓库名称不能为空！"))) return;
    StartNewSale();
}

void TposxsForm::BitBtn8Click() {
    // With lines present the answer decides. Saving leaves only if CheckOut succeeds, discarding
    // leaves without storing, and any other answer returns to the window with the lines intact.
    // Without lines the window closes unasked.
    if (hasLines()) {
        switch (dialogs::askUnsavedLines(dialogs::kUnsavedProducts)) {
        case dialogs::kSave:
            if (!CheckOut(QStringLiteral("出货仓库不能为空！"))) return;
            break;
        case dialogs::kDiscard: break;   // a resumed held sale stays held; only 解挂's 删除 deletes one
        default: return;
        }
    }
    lines().close();
    accept();
}

void TposxsForm::reject() {
    lines().close();
    QDialog::reject();
}

void OpenPosxs() { forms::get<TposxsForm>().OpenSale(); }
