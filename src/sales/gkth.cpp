/*
 * Turns the general ReturnWindow into the customer return window. customerReturn supplies its
 * captions, messages, trade kinds and queries, and the overrides open the customer side's own
 * dialogs. The free functions reach the window through forms::get, so the rest of the program need
 * not hold a pointer to it.
 */
#include "sales/gkth.h"

#include "app/commands.h"
#include "master/xzkh.h"
#include "sales/gkthgjcx.h"
#include "sales/gkthxgsp.h"
#include "sales/gkthzjsp.h"
#include "sales/registration.h"
#include "ui/forms.h"

namespace {

ReturnSetup customerReturn() {
    ReturnSetup s;
    s.objectName = QStringLiteral("gkthForm");
    s.caption = QStringLiteral("顾客退货");
    s.partyCaption = QStringLiteral("客户名称：");
    s.partyTip = QStringLiteral("选择客户");
    s.defaultParty = QStringLiteral("普通客户");
    s.warehouseCaption = QStringLiteral("收货仓库：");
    s.noParty = QStringLiteral("客户名称不能为空！");
    s.noWarehouse = QStringLiteral("收货仓库不能为空！");
    s.unknownParty = QStringLiteral("客户名称不正确，请重新输入！");
    s.kind = TradeKind::CustomerReturn;
    s.printout = TradePrintout::Kind::CustomerReturn;
    s.right = cmd::kCustomerReturn;
    s.changeShowsWarehouseStock = false;
    // The document being returned is a sale; wrongSource is the matching message, which tells the
    // operator that only numbers starting with XS can be returned.
    s.source = TradeKind::Sale;
    s.wrongSource = QStringLiteral("该单据不能退货，只有以“XS”开头的单据才能退货！");
    s.netPrice = true;
    s.searchCaption = QStringLiteral("客户/单据号：");
    s.partyColumn = QStringLiteral("客户名称");
    // These are pointers to members of TkorvexsDMForm, not datasets, so the setup can be filled
    // without touching a data module object.
    s.returns = &TkorvexsDMForm::ADOQ_xsthd;
    s.returnLines = &TkorvexsDMForm::ADOQ_djmxdjh3;
    s.summary = &TkorvexsDMForm::ADOQ_xsthdhz;
    s.summaryOfParty = &TkorvexsDMForm::ADOQ_xsthdhzX;
    s.productReturns = &TkorvexsDMForm::ADOQ_xsthdhzmx;
    s.allLines = &TkorvexsDMForm::ADOQ_xsthdmx;
    s.queryWidths = {{90, 70, 120, 60, 60, 60, 60, 60, 60, 60, 60, 150},
                     {80, 123, 80, 70, 70, 70, 70, 80},
                     {80, 100, 50, 60, 70, 60, 70, 50, 120, 150},
                     {120, 70, 90, 80, 100, 50, 50, 60, 50, 70, 50, 70, 70},
                     {70, 90, 80, 100, 50, 50, 60, 50, 70, 50, 70, 70, 100}};
    return s;
}

}  // namespace

TgkthForm::TgkthForm(QWidget* parent) : ReturnWindow(customerReturn(), parent) {}

// Returned by reference so that another source can assign the picker. The static is made on the
// first call, which makes assigning it during start-up independent of the order in which sources
// are initialised.
std::function<void()>& WholeSaleReturnPicker() {
    static std::function<void()> picker;
    return picker;
}

// The caller code tells the shared customer picker which window asked.
void TgkthForm::OpenPartyPicker() { forms::get<TxzkhForm>().OpenPartyPicker(kGkthCustomerCaller); }

void TgkthForm::OpenAddItems(const QString& warehouse) { forms::get<TgkthzjspForm>().OpenForWarehouse(warehouse); }

LineDialog& TgkthForm::ChangeLineDialog() { return forms::get<TgkthxgspForm>(); }

void TgkthForm::OpenFind() { forms::get<TgkthgjcxForm>().OpenFind(kFindCustomerReturnsTarget); }

void TgkthForm::PickWholeDocument() {
    // Calling an empty std::function would throw, hence the test before the call.
    if (WholeSaleReturnPicker()) WholeSaleReturnPicker()();
}

bool LoadSaleForReturn(const QString& saleNumber, ReturnLoad how) {
    return forms::get<TgkthForm>().LoadWholeDocument(saleNumber, how);
}

void OpenGkth() { forms::get<TgkthForm>().OpenReturn(); }
