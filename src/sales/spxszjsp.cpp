/*
 * Sets up the shared add-items window for sales and hands its basket to the target in
 * AddItemsTarget. Chosen products pass through the sales line dialog into the basket. On transfer,
 * working lines are copied table to table and the sales or retail total is moved by their sum,
 * while a pending sale gets stored lines and raised header amounts in one transaction.
 */
#include "sales/spxszjsp.h"

#include "data/money.h"
#include "data/workingtables.h"
#include "db/error.h"
#include "sales/spxs.h"
#include "sales/spxsxgsp.h"
#include "ui/forms.h"

namespace {

AddItemsSetup saleAddItems() {
    AddItemsSetup s;
    s.caption = QStringLiteral("增加商品（商品销售）");
    s.priceColumn = QStringLiteral("预设售价");
    s.productListSql = kSaleProductList;
    s.categoryListSql = kSaleProductTree;
    s.productList = &TkorvexsDMForm::ADODS_spqdsj;
    s.categoryList = &TkorvexsDMForm::ADODS_splbsj;
    s.warehouseProductList = &TkorvexsDMForm::ADOQ_spqdsjck;
    s.warehouseCategoryList = &TkorvexsDMForm::ADOQ_splbsjck;
    s.basket = &TkorvexsDMForm::ADODS_tmpxzxsd;
    s.basketTable = WorkingTable::SaleBasket;
    return s;
}

// The basket appended to [临时销售单] after its lines, numbered on from them; returns the amounts' sum.
double AppendToSaleLines(db::Connection& c, const std::vector<WorkingLine>& lines) {
    double sum = 0;
    // The sum comes from `lines` but the copy below reads the basket table, so both must hold the
    // same rows.
    for (const WorkingLine& l : lines) sum = MoneyAdd(sum, l.amount);
    CopyBasketIntoLines(c, WorkingTable::SaleBasket, WorkingTable::SaleLines);
    return sum;
}

}  // namespace

TspxszjspForm::TspxszjspForm(QWidget* parent) : AddItemsForm(saleAddItems(), parent) {
    setObjectName(QStringLiteral("spxszjspForm"));
}

void TspxszjspForm::ChooseLine(const LineProduct& product, double stock, double price) {
    ShowNewSaleLine(product, stock, price);
}

// The product argument is not needed: ShowChangeSaleLine reads the product again from the basket's
// current row.
void TspxszjspForm::ChangeBasketLine(const LineProduct&) { ShowChangeSaleLine(basket(), kSaleBasketLine); }

void TspxszjspForm::TransferBasket(const std::vector<WorkingLine>& lines) {
    auto& dm = korvexsDMForm();
    switch (AddItemsTarget) {
    case kIntoSaleLines:
    case kIntoRetailLines: {
        const double sum = AppendToSaleLines(dm.mainADOC, lines);
        // The copy ran on the connection, not through this dataset, so it is reopened to show the
        // new rows before the total moves.
        dm.ADODS_tmpxsd.close();
        dm.ADODS_tmpxsd.open();
        if (AddItemsTarget == kIntoSaleLines)
            forms::get<TspxsForm>().LinesChanged(sum);
        else if (RetailTotalFollower())
            RetailTotalFollower()(sum);
        break;
    }
    case kIntoPendingSale: {
        auto& pending = dm.ADODS_dshxsd;
        if (!pending.isOpen() || pending.isEmpty()) return;
        const QString number = pending.fieldText(QStringLiteral("单据号"));
        double sum = 0;
        // The new lines and the header's raised amounts are written together or not at all.
        try {
            db::Transaction t(dm.mainADOC);
            for (const TradeLine& l : TradeLinesFromWorking(lines, number)) {
                InsertTradeLine(dm.mainADOC, l);
                sum = MoneyAdd(sum, l.amount);
            }
            // Both amounts rise by the same sum, so an existing gap stays: 500 due and 300
            // received become 600 and 400 after lines of 40 and 60. LinesChanged, in contrast,
            // sets the received amount to the due one.
            pending.edit();
            pending.setField(QStringLiteral("应收金额"), MoneyAdd(pending.field(QStringLiteral("应收金额")).toDouble(), sum));
            pending.setField(QStringLiteral("实收金额"), MoneyAdd(pending.field(QStringLiteral("实收金额")).toDouble(), sum));
            pending.post();
            t.commit();
        } catch (const db::Error&) {
            pending.cancel();   // a refused post leaves the row in edit with the new amounts
            pending.refresh();
            throw;
        }
        // Reached only after the commit, so the lines grid shows stored rows.
        forms::get<TspxsForm>().RefreshPendingLines();
        break;
    }
    default: break;
    }
}
