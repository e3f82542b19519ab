/*
 * Collects purchase lines in a basket and moves them into a receipt in one step. The setup gives
 * the shared AddItemsForm its product lists and basket table; choosing or changing a product opens
 * the TcgjhxgspForm line dialog in basket mode. TransferBasket then adds the lines to the receipt
 * being entered or to the selected pending one, depending on AddItemsTarget.
 */
#include "purchasing/cgjhzjsp.h"

#include "data/money.h"
#include "data/posting.h"
#include "db/error.h"
#include "master/spxxszs.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhxgsp.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

AddItemsSetup purchaseAddItems() {
    AddItemsSetup s;
    s.caption = QStringLiteral("增加商品（采购进货）");
    s.priceColumn = QStringLiteral("参考进价");
    s.productListSql = kPurchaseProductList;
    s.categoryListSql = kPurchaseProductTree;
    s.productList = &TkorvexsDMForm::ADODS_spqdjj;
    s.categoryList = &TkorvexsDMForm::ADODS_splbjj;
    s.warehouseProductList = &TkorvexsDMForm::ADOQ_spqdjjck;
    s.warehouseCategoryList = &TkorvexsDMForm::ADOQ_splbjjck;
    s.basket = &TkorvexsDMForm::ADODS_tmpxzdj;
    s.basketTable = WorkingTable::Basket;
    s.offersNewProduct = true;
    return s;
}

}  // namespace

TcgjhzjspForm::TcgjhzjspForm(QWidget* parent) : AddItemsForm(purchaseAddItems(), parent) {
    setObjectName(QStringLiteral("cgjhzjspForm"));
}

// A new line starts with quantity 1 and shows the purchase history.
void TcgjhzjspForm::ChooseLine(const LineProduct& product, double stock, double price) {
    auto& d = forms::get<TcgjhxgspForm>();
    d.Fill(product, FormatGeneral(stock), price, QStringLiteral("1"));
    d.ShowHistory(true);
    d.OldLineAmount = 0;
    d.LineMode = kBasketLine;
    d.IsNew = 1;
    ui::showModal(&d);
}

void TcgjhzjspForm::Label5Click() { forms::get<TspxxszsForm>().OpenForNewProduct(kPurchaseAddItemsCaller); }

// Price and quantity come from the basket's current row, so it must be the row of `product`.
// OldLineAmount can be 0 even for an existing line, because the dialog does not use it in basket
// mode.
void TcgjhzjspForm::ChangeBasketLine(const LineProduct& product) {
    auto& b = basket();
    auto& d = forms::get<TcgjhxgspForm>();
    d.Fill(product, FormatGeneral(product.totalStock), b.field(QStringLiteral("单价")).toDouble(),
           FormatGeneral(b.field(QStringLiteral("数量")).toDouble()));
    d.OldLineAmount = 0;
    d.LineMode = kBasketLine;
    d.IsNew = 0;
    d.ShowHistory(false);
    ui::showModal(&d);
}

void TcgjhzjspForm::TransferBasket(const std::vector<WorkingLine>& lines) {
    auto& dm = korvexsDMForm();
    auto& receipt = forms::get<TcgjhForm>();
    double sum = 0;
    if (AddItemsTarget == kIntoWorkingLines) {
        auto& working = dm.ADODS_tmpdj;
        // after the receipt's own lines, the basket's serials going on from theirs
        CopyBasketIntoLines(dm.mainADOC, WorkingTable::Basket, WorkingTable::Lines);
        // Basket amounts of 120 and 30.5 raise the amount due by 150.5.
        for (const WorkingLine& l : lines) sum = MoneyAdd(sum, l.amount);
        // The copy went through the connection, not this dataset, so it is reopened to pick up the
        // new rows.
        working.close();
        working.open();
        receipt.LinesChanged(sum);
    } else if (AddItemsTarget == kIntoPendingReceipt) {
        auto& pending = dm.ADODS_dshjhd;
        if (!pending.isOpen() || pending.isEmpty()) return;
        const QString number = pending.fieldText(QStringLiteral("单据号"));
        try {
            // The new lines and the raised header amounts belong together, so they share one
            // transaction. The destructor of `t` runs before the handler below, which therefore
            // refreshes the row outside it.
            db::Transaction t(dm.mainADOC);
            for (TradeLine l : TradeLinesFromWorking(lines, number)) {
                InsertTradeLine(dm.mainADOC, l);
                sum = MoneyAdd(sum, l.amount);
            }
            pending.edit();
            pending.setField(QStringLiteral("应付金额"), MoneyAdd(pending.field(QStringLiteral("应付金额")).toDouble(), sum));
            // The paid amount rises by the same sum as the due amount, so the difference between
            // them stays as it was.
            pending.setField(QStringLiteral("实付金额"), MoneyAdd(pending.field(QStringLiteral("实付金额")).toDouble(), sum));
            pending.post();
            t.commit();
        } catch (const db::Error&) {
            pending.cancel();   // a refused post leaves the row in edit with the new amounts
            pending.refresh();
            throw;
        }
        receipt.RefreshPendingLines();
    }
}
