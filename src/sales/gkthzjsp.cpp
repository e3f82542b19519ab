/*
 * Configures the add-items dialog of a customer return and links it to the return window and its
 * line dialog through two functions.
 */
#include "sales/gkthzjsp.h"

#include "sales/gkth.h"
#include "sales/gkthxgsp.h"
#include "ui/forms.h"

namespace {

AddItemsSetup customerReturnAddItems() {
    AddItemsSetup s;
    s.caption = QStringLiteral("增加商品（销售退货）");
    s.priceColumn = QStringLiteral("预设售价");
    s.productList = &TkorvexsDMForm::ADOQ_spqdsjck;
    s.categoryList = &TkorvexsDMForm::ADOQ_splbsjck;
    // The warehouse lists are the same two queries as the general ones above, so both pairs must
    // be changed together if a query is replaced.
    s.warehouseProductList = &TkorvexsDMForm::ADOQ_spqdsjck;
    s.warehouseCategoryList = &TkorvexsDMForm::ADOQ_splbsjck;
    s.basket = &TkorvexsDMForm::ADODS_tmpxzdj;
    s.basketTable = WorkingTable::Basket;
    s.warehouseOnly = true;
    return s;
}

ReturnWindow& customerReturnWindow() { return forms::get<TgkthForm>(); }
LineDialog& customerReturnLine() { return forms::get<TgkthxgspForm>(); }

}  // namespace

TgkthzjspForm::TgkthzjspForm(QWidget* parent)
    : ReturnAddItemsForm(customerReturnAddItems(), &customerReturnWindow, &customerReturnLine, parent) {
    setObjectName(QStringLiteral("gkthzjspForm"));
}
