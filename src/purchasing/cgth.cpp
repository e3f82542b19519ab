#include "purchasing/cgth.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/checkright.h"
#include "app/commands.h"
#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "data/tradedoc.h"
#include "db/error.h"
#include "master/xzghs.h"
#include "purchasing/additems.h"
#include "purchasing/cgjhreport.h"
#include "purchasing/cgthxgsp.h"
#include "purchasing/cgthzjsp.h"
#include "purchasing/registration.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

const QString kConfirmSave = QStringLiteral("单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！");
const QString kNoWarehouse = QStringLiteral("出货仓库不能为空！");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

using ui::named;

void selectByText(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

}  // namespace

TcgthForm::TcgthForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cgthForm"));
    setWindowTitle(QStringLiteral("采购退货"));
    resize(860, 600);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = named(new QWidget(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("采购退货"));
    PageControl1->addTab(TabSheet2, QStringLiteral("退货查询"));

    QWidget* t1 = TabSheet1;
    auto* title = new QLabel(QStringLiteral("采购退货"), t1);
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    Label2 = named(new QLabel(kNumberCaption, t1), "Label2");
    Edit1 = named(new QLineEdit(t1), "Edit1");
    SpeedButton1 = button(t1, "SpeedButton1", QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("选择供货商"));
    SpeedButton1->setFixedWidth(32);
    Panel3 = named(new QWidget(t1), "Panel3");
    auto* account = new QHBoxLayout(Panel3);
    for (const char* caption : {"供货商帐目  应付金额：", "实付金额：", "未付金额：", "详细信息"})
        account->addWidget(new QLabel(QString::fromUtf8(caption), Panel3));
    Panel3->hide();
    ComboBox1 = named(new QComboBox(t1), "ComboBox1");
    ComboBox2 = named(new QComboBox(t1), "ComboBox2");
    ComboBox2->setMinimumWidth(110);
    DateEdit1 = named(new ui::DateEdit(t1), "DateEdit1");
    DBGrid1 = ui::documentGrid(t1, "DBGrid1");
    ui::setColumnWidths(DBGrid1, {40, 150, 60, 100, 60, 60, 60, 70});
    DBGrid1->setColumnHidden(QStringLiteral("商品编号"));
    BitBtn1 = button(t1, "BitBtn1", QStringLiteral("添加退货商品"));
    SpeedButton5 = button(t1, "SpeedButton5", QStringLiteral("修改"));
    SpeedButton6 = button(t1, "SpeedButton6", QStringLiteral("删除"));
    SpeedButton7 = button(t1, "SpeedButton7", QStringLiteral("打印"));
    BitBtn2 = button(t1, "BitBtn2", QStringLiteral("整单退货"));
    CurrencyEdit1 = named(new ui::CurrencyEdit(t1, 2), "CurrencyEdit1");
    CurrencyEdit1->setReadOnly(true);
    CurrencyEdit2 = named(new ui::CurrencyEdit(t1, 2), "CurrencyEdit2");
    Edit2 = named(new QLineEdit(t1), "Edit2");
    BitBtn3 = button(t1, "BitBtn3", QStringLiteral("保存"));
    BitBtn4 = button(t1, "BitBtn4", QStringLiteral("退出"));

    auto* head = new QGridLayout;
    head->addWidget(title, 0, 0, 1, 4, Qt::AlignHCenter);
    head->addWidget(Label2, 1, 3, Qt::AlignRight);
    head->addWidget(new QLabel(QStringLiteral("供货商："), t1), 2, 0);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(Edit1, 1);
    supplier->addWidget(SpeedButton1);
    head->addLayout(supplier, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("出货仓库："), t1), 2, 2);
    head->addWidget(ComboBox1, 2, 3);
    head->addWidget(Panel3, 3, 0, 1, 2);
    head->addWidget(new QLabel(QStringLiteral("经办人："), t1), 3, 2);
    head->addWidget(ComboBox2, 3, 3);
    head->addWidget(new QLabel(QStringLiteral("退货日期："), t1), 4, 2);
    head->addWidget(DateEdit1, 4, 3);
    auto* lineButtons = ui::buttonRow({BitBtn1, BitBtn2, ui::stretch, SpeedButton5, SpeedButton6, SpeedButton7});
    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("应退金额："), t1), 0, 0);
    foot->addWidget(CurrencyEdit1, 0, 1);
    foot->addWidget(new QLabel(QStringLiteral("实退金额："), t1), 0, 2);
    foot->addWidget(CurrencyEdit2, 0, 3);
    foot->addWidget(new QLabel(QStringLiteral("备    注："), t1), 1, 0);
    foot->addWidget(Edit2, 1, 1, 1, 3);
    auto* saveButtons = ui::buttonRow({ui::stretch, BitBtn3, BitBtn4});
    auto* l1 = new QVBoxLayout(t1);
    l1->addLayout(head);
    l1->addLayout(lineButtons);
    l1->addWidget(DBGrid1, 1);
    l1->addLayout(foot);
    l1->addLayout(saveButtons);

    BuildQueryTab();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    ui::on(DateEdit1, &QDateEdit::dateChanged, this, &TcgthForm::DateEdit1Change);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TcgthForm::SpeedButton1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TcgthForm::BitBtn1Click);
    ui::on(SpeedButton5, &QPushButton::clicked, this, &TcgthForm::SpeedButton5Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton5Click(); });
    ui::on(SpeedButton6, &QPushButton::clicked, this, &TcgthForm::SpeedButton6Click);
    ui::on(SpeedButton7, &QPushButton::clicked, this, &TcgthForm::SpeedButton7Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TcgthForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TcgthForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TcgthForm::BitBtn4Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn4Click(); });
}

std::function<void()>& WholeReturnPicker() {
    static std::function<void()> picker;
    return picker;
}

void TcgthForm::ShowNextNumber() { ShowDocumentNumber(Label2, DocumentFamily::PurchaseReturn, DateEdit1); }

void TcgthForm::DateEdit1Change() { ShowNextNumber(); }

void TcgthForm::LinesChanged(double delta) {
    CurrencyEdit1->setValue(MoneyAdd(CurrencyEdit1->value(), delta));
    CurrencyEdit2->setValue(CurrencyEdit1->value());
}

void TcgthForm::EmptyLines() {
    auto& dm = korvexsDMForm();
    dm.ADODS_tmpdj.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::Lines);
    dm.ADODS_tmpdj.open();
    DBGrid1->setDataset(&dm.ADODS_tmpdj);
}

void TcgthForm::OpenReturn() {
    FillWarehouseChoices(ComboBox1);
    FillEmployeeChoices(ComboBox2);
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(-1);
    Edit1->setText(QStringLiteral("普通供货商"));
    Edit2->clear();
    {
        const QSignalBlocker quiet(DateEdit1);
        DateEdit1->setDate(QDate::currentDate());
    }
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    Panel3->hide();
    ShowNextNumber();
    EmptyLines();
    ResetQueryTab();
    PageControl1->setCurrentIndex(0);
    ReturnOriginNo.clear();
    ui::showModal(this);
}

// ---- 采购退货

void TcgthForm::SpeedButton1Click() { forms::get<TxzghsForm>().OpenPartyPicker(kCgthSupplierCaller); }

void TcgthForm::BitBtn1Click() {
    const QString warehouse = ComboBox1->currentText().trimmed();
    if (warehouse.isEmpty()) {
        ui::refuse(ComboBox1, kNoWarehouse);
        return;
    }
    forms::get<TcgthzjspForm>().OpenForWarehouse(warehouse);
}

void TcgthForm::SpeedButton5Click() {
    auto& dm = korvexsDMForm();
    auto& lines = dm.ADODS_tmpdj;
    if (!lines.isOpen() || lines.isEmpty()) return;
    const QString warehouse = ComboBox1->currentText().trimmed();
    if (warehouse.isEmpty()) {
        ui::refuse(ComboBox1, kNoWarehouse);
        return;
    }
    const QString code = lines.fieldText(QStringLiteral("商品编号"));
    const auto stockRow = dm.mainADOC.readRow(
        QStringLiteral("select [数量] from [商品库存] where [商品编号]=:spbh and [收货仓库]=:shck"),
        {{"spbh", code}, {"shck", warehouse}});
    const double stock = stockRow ? (*stockRow)[0].toDouble() : 0;
    const auto product = ReadLineProduct(code);
    if (!product) return;
    auto& d = forms::get<TcgthxgspForm>();
    d.Fill(*product, FormatGeneral(stock), lines.field(QStringLiteral("单价")).toDouble(),
           FormatGeneral(lines.field(QStringLiteral("数量")).toDouble()));
    d.OldLineAmount = lines.field(QStringLiteral("总金额")).toDouble();
    d.LineMode = kReturnWorkingLine;
    d.IsNew = 0;
    d.ShowHistory(false);
    ui::showModal(&d);
}

void TcgthForm::SpeedButton6Click() {
    DeleteLineFollowingAmounts(korvexsDMForm().ADODS_tmpdj, [this](double delta) { LinesChanged(delta); });
}

void TcgthForm::SpeedButton7Click() {
    const QString supplier = Edit1->text().trimmed();
    if (supplier.isEmpty()) {
        ui::refuse(Edit1, QStringLiteral("供货商名称不能为空！"));
        return;
    }
    TradePrintout p;
    p.kind = TradePrintout::Kind::PurchaseReturn;
    p.number = NumberOfLabel(Label2);
    p.warehouse = ComboBox1->currentText().trimmed();
    p.handler = ComboBox2->currentText().trimmed();
    p.date = DateEdit1->dateText();
    p.party = supplier;
    p.due = CurrencyEdit1->value();
    p.paid = CurrencyEdit2->value();
    p.operatorName = app::currentOperator();
    p.remark = Edit2->text().trimmed();
    PrintTradeDocument(p, korvexsDMForm().ADODS_tmpdj);
}

void TcgthForm::BitBtn2Click() {
    const auto& lines = korvexsDMForm().ADODS_tmpdj;
    if (lines.isOpen() && !lines.isEmpty()) {
        ui::warn(QStringLiteral("请先保存本次的退货单据！"));
        return;
    }
    if (WholeReturnPicker()) WholeReturnPicker()();
}

bool TcgthForm::SaveReturn() {
    auto& dm = korvexsDMForm();
    const QString supplier = Edit1->text().trimmed();
    const QString warehouse = ComboBox1->currentText().trimmed();
    const QString handler = ComboBox2->currentText().trimmed();
    if (supplier.isEmpty()) return ui::refuse(Edit1, QStringLiteral("供货商名称不能为空！"));
    if (warehouse.isEmpty()) return ui::refuse(ComboBox1, kNoWarehouse);
    if (handler.isEmpty()) return ui::refuse(ComboBox2, QStringLiteral("经办人不能为空！"));
    if (!dm.mainADOC.readRow(QStringLiteral("select [编号] from [供货商] where [供货商名称]=:ghsmc"),
                             {{"ghsmc", supplier}}))
        return ui::refuse(Edit1, QStringLiteral("供货商名称不正确，请重新输入！"));
    // A line whose product is gone cannot be taken out of its stock.
    const std::vector<WorkingLine> working = ReadWorkingLines(dm.mainADOC, WorkingTable::Lines);
    for (const WorkingLine& l : working) {
        if (!dm.mainADOC.readRow(QStringLiteral("select [编号] from [商品信息] where [商品编号]=:spbh"),
                                 {{"spbh", l.productCode.trimmed()}})) {
            ui::warn(QStringLiteral("该行商品编号不正确，请核查！"));
            return false;
        }
    }
    const double due = CurrencyEdit1->value();
    if (!ui::checkNumber(CurrencyEdit2, QStringLiteral("应退金额"), due)) return false;
    double refund = 0;
    if (!CurrencyEdit2->read(&refund))
        return ui::refuse(CurrencyEdit2, QStringLiteral("实退金额“%1”不正确！").arg(CurrencyEdit2->text()));
    if (!ui::checkNumber(CurrencyEdit2, QStringLiteral("实退金额"), refund, ui::NumberSign::NotNegative)) return false;
    if (!ui::confirm(kConfirmSave)) return false;

    TradeHeader h = makeTradeHeader(TradeKind::PurchaseReturn);
    h.date = DateEdit1->dateText();
    h.party = supplier;
    h.warehouse = warehouse;
    h.due = -due;
    h.paid = -refund;
    h.debt = MoneySub(refund, due);
    h.handler = handler;
    h.operatorName = app::currentOperator();
    h.remark = Edit2->text().trimmed();
    try {
        db::Transaction t(dm.mainADOC);
        SaveTradeDocument(dm.mainADOC, h, TradeLinesFromWorking(working, {}, -1));
        if (!ReturnOriginNo.isEmpty())
            dm.mainADOC.execute(QStringLiteral("update [单据汇总] set [退货]=1 where [单据号]=:djh"),
                                {{"djh", ReturnOriginNo}});
        t.commit();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    return true;
}

void TcgthForm::BitBtn3Click() {
    auto& lines = korvexsDMForm().ADODS_tmpdj;
    if (!lines.isOpen() || lines.isEmpty()) {
        ui::error(QStringLiteral("单据中没有业务发生不能保存！"));
        return;
    }
    if (!SaveReturn()) return;
    ShowNextNumber();
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    Edit2->clear();
    ReturnOriginNo.clear();
    EmptyLines();
    ui::warn(QStringLiteral("数据保存成功！"));
}

void TcgthForm::BitBtn4Click() {
    const auto& lines = korvexsDMForm().ADODS_tmpdj;
    if (!LeaveWithUnsavedLines(lines.isOpen() && !lines.isEmpty(), dialogs::kUnsavedProducts,
                               [this] { return SaveReturn(); }))
        return;
    CloseDatasets();
    accept();
}

void TcgthForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

// ---- the whole-receipt loader

bool LoadReceiptForReturn(const QString& receiptNumber, ReturnLoad how) {
    if (how == ReturnLoad::ShowWindow && !CheckRight(cmd::kPurchaseReturn)) return false;
    auto& dm = korvexsDMForm();
    auto& w = forms::get<TcgthForm>();
    try {
        const TradeHeader receipt = ReadTradeHeader(dm.mainADOC, receiptNumber);
        if (tradeKindOf(receipt) != TradeKind::PurchaseReceipt || receipt.state != kStateAudited) {
            ui::warn(QStringLiteral("该单据不能退货，只有以“CJ”开头的单据才能退货！"));
            return false;
        }
        if (receipt.returned) {
            ui::warn(QStringLiteral("该单据已经进行过整单退货，不能重复退货！"));
            return false;
        }
        std::vector<TradeLine> lines = ReadTradeLines(dm.mainADOC, receiptNumber);
        std::stable_sort(lines.begin(), lines.end(), [](const TradeLine& a, const TradeLine& b) {
            return a.productCode.compare(b.productCode, Qt::CaseInsensitive) < 0;
        });
        ui::BusyCursor busy;
        FillWarehouseChoices(w.ComboBox1);
        FillEmployeeChoices(w.ComboBox2);
        w.Edit1->setText(receipt.party);
        w.Edit2->setText(receipt.remark);
        selectByText(w.ComboBox1, receipt.warehouse);
        selectByText(w.ComboBox2, receipt.handler);
        // What the supplier was owed for this receipt: its discount was never owed, so it is not given back.
        w.CurrencyEdit1->setValue(MoneySub(receipt.due, receipt.discount));
        w.CurrencyEdit2->setValue(receipt.paid);
        w.ReturnOriginNo = receipt.number;
        if (how == ReturnLoad::ShowWindow) {
            {
                const QSignalBlocker quiet(w.DateEdit1);
                w.DateEdit1->setDate(QDate::currentDate());
            }
            w.ShowNextNumber();
            w.ResetQueryTab();
            w.Panel3->hide();
        }
        auto& working = dm.ADODS_tmpdj;
        working.close();
        {
            db::Transaction t(dm.mainADOC);
            EmptyWorkingTable(dm.mainADOC, WorkingTable::Lines);
            for (const TradeLine& l : lines) {
                WorkingLine wl;
                wl.productName = l.productName;
                wl.unit = l.unit;
                wl.model = l.model;
                wl.colour = l.colour;
                wl.price = l.price;
                wl.quantity = l.quantity;
                wl.amount = l.amount;
                wl.productCode = l.productCode;
                AppendWorkingLine(dm.mainADOC, WorkingTable::Lines, wl);
            }
            t.commit();
        }
        working.open();
        w.DBGrid1->setDataset(&working);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    if (how == ReturnLoad::ShowWindow) {
        w.PageControl1->setCurrentIndex(0);
        ui::showModal(&w);
    }
    return true;
}

void OpenCgth() { forms::get<TcgthForm>().OpenReturn(); }
