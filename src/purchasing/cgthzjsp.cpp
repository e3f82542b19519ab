#include "purchasing/cgthzjsp.h"

#include "data/money.h"
#include "data/posting.h"
#include "purchasing/cgth.h"
#include "purchasing/cgthxgsp.h"
#include "purchasing/linedialog.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

AddItemsSetup returnAddItems() {
    AddItemsSetup s;
    s.caption = QStringLiteral("增加商品（采购退货）");
    s.priceColumn = QStringLiteral("参考进价");
    s.productList = &TkorvexsDMForm::ADOQ_spqdjjck;
    s.categoryList = &TkorvexsDMForm::ADOQ_splbjjck;
    s.warehouseProductList = &TkorvexsDMForm::ADOQ_spqdjjck;
    s.warehouseCategoryList = &TkorvexsDMForm::ADOQ_splbjjck;
    s.basket = &TkorvexsDMForm::ADODS_tmpxzdj;
    s.basketTable = WorkingTable::Basket;
    s.warehouseOnly = true;
    return s;
}

void showLine(const LineProduct& product, const QString& stockText, double price, const QString& quantity,
              int isNew, bool history) {
    auto& d = forms::get<TcgthxgspForm>();
    d.Fill(product, stockText, price, quantity);
    d.ShowHistory(history);
    d.OldLineAmount = 0;
    d.LineMode = kReturnBasketLine;
    d.IsNew = isNew;
    ui::showModal(&d);
}

}  // namespace

TcgthzjspForm::TcgthzjspForm(QWidget* parent) : AddItemsForm(returnAddItems(), parent) {
    setObjectName(QStringLiteral("cgthzjspForm"));
}

void TcgthzjspForm::OpenForWarehouse(const QString& warehouse) { OpenAddItems(0, warehouse.trimmed()); }

void TcgthzjspForm::ChooseLine(const LineProduct& product, double stock, double price) {
    showLine(product, FormatGeneral(stock), price, QStringLiteral("1"), 1, true);
}

void TcgthzjspForm::ChangeBasketLine(const LineProduct& product) {
    auto& b = basket();
    showLine(product, FormatGeneral(product.totalStock), b.field(QStringLiteral("单价")).toDouble(),
             FormatGeneral(b.field(QStringLiteral("数量")).toDouble()), 0, false);
}

void TcgthzjspForm::TransferBasket(const std::vector<WorkingLine>& lines) {
    auto& dm = korvexsDMForm();
    double sum = 0;
    // after the return's own lines, the basket's serials going on from theirs
    CopyBasketIntoLines(dm.mainADOC, WorkingTable::Basket, WorkingTable::Lines);
    for (const WorkingLine& l : lines) sum = MoneyAdd(sum, l.amount);
    dm.ADODS_tmpdj.close();
    dm.ADODS_tmpdj.open();
    forms::get<TcgthForm>().LinesChanged(sum);
}
