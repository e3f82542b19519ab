/*
 * Supplies the purchase side of a return window whose workings come from ReturnWindow.
 * purchaseReturn fills in the texts, document kinds and dataset pointers, and the constructor
 * passes them to the base. The overrides answer the base's requests for a picker or dialog by
 * fetching the form through forms::get. The free functions at the end let other windows open this
 * one, load a receipt into it or register the receipt picker.
 */
#include "purchasing/cgth.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/commands.h"
#include "master/xzghs.h"
#include "purchasing/cgthgjcx.h"
#include "purchasing/cgthxgsp.h"
#include "purchasing/cgthzjsp.h"
#include "purchasing/registration.h"
#include "ui/forms.h"

namespace {

ReturnSetup purchaseReturn() {
    ReturnSetup s;
    s.objectName = QStringLiteral("cgthForm");
    s.caption = QStringLiteral("采购退货");
    s.partyCaption = QStringLiteral("供货商：");
    s.partyTip = QStringLiteral("选择供货商");
    s.defaultParty = QStringLiteral("普通供货商");
    s.warehouseCaption = QStringLiteral("出货仓库：");
    s.noParty = QStringLiteral("供货商名称不能为空！");
    s.noWarehouse = QStringLiteral("出货仓库不能为空！");
    s.unknownParty = QStringLiteral("供货商名称不正确，请重新输入！");
    s.kind = TradeKind::PurchaseReturn;
    s.printout = TradePrintout::Kind::PurchaseReturn;
    s.right = cmd::kPurchaseReturn;
    s.changeShowsWarehouseStock = true;
    s.source = TradeKind::PurchaseReceipt;
    s.wrongSource = QStringLiteral("该单据不能退货，只有以“CJ”开头的单据才能退货！");
    s.searchCaption = QStringLiteral("供货商/单据号：");
    s.partyColumn = QStringLiteral("供货商名称");
    // These are pointers to members of the data module, not datasets, so they need the module's
    // instance before they can be used.
    s.returns = &TkorvexsDMForm::ADOQ_thd;
    s.returnLines = &TkorvexsDMForm::ADOQ_djmxdjh3;
    s.summary = &TkorvexsDMForm::ADOQ_thdhz;
    s.summaryOfParty = &TkorvexsDMForm::ADOQ_thdhzX;
    s.productReturns = &TkorvexsDMForm::ADOQ_thdhzmx;
    s.allLines = &TkorvexsDMForm::ADOQ_thdmx;
    return s;
}

}  // namespace

TcgthForm::TcgthForm(QWidget* parent) : ReturnWindow(purchaseReturn(), parent) {
    auto* account = new QHBoxLayout(Panel3);
    for (const char* caption : {"供货商帐目  应付金额：", "实付金额：", "未付金额：", "详细信息"})
        account->addWidget(new QLabel(QString::fromUtf8(caption), Panel3));
}

// The static is built on the first call, so a picker can be registered from another file during
// start-up whatever the initialisation order.
std::function<void()>& WholeReturnPicker() {
    static std::function<void()> picker;
    return picker;
}

void TcgthForm::OpenPartyPicker() { forms::get<TxzghsForm>().OpenPartyPicker(kCgthSupplierCaller); }

void TcgthForm::OpenAddItems(const QString& warehouse) { forms::get<TcgthzjspForm>().OpenForWarehouse(warehouse); }

LineDialog& TcgthForm::ChangeLineDialog() { return forms::get<TcgthxgspForm>(); }

void TcgthForm::OpenFind() { forms::get<TcgthgjcxForm>().OpenFind(kFindReturnsCaller); }

void TcgthForm::PickWholeDocument() {
    // Calling an empty std::function throws, hence the test before the call.
    if (WholeReturnPicker()) WholeReturnPicker()();
}

bool LoadReceiptForReturn(const QString& receiptNumber, ReturnLoad how) {
    return forms::get<TcgthForm>().LoadWholeDocument(receiptNumber, how);
}

void OpenCgth() { forms::get<TcgthForm>().OpenReturn(); }
