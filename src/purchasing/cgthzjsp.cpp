/*
 * Sets up the window that adds products to a purchase return; the behaviour comes from
 * ReturnAddItemsForm, which receives the setup and two functions for reaching the return window
 * and its line dialog.
 */
#include "purchasing/cgthzjsp.h"

#include "purchasing/cgth.h"
#include "purchasing/cgthxgsp.h"
#include "ui/forms.h"

namespace {

AddItemsSetup returnAddItems() {
    AddItemsSetup s;
    s.caption = QStringLiteral("增加商品（采购退货）");
    s.priceColumn = QStringLiteral("参考进价");
    s.productList = &TkorvexsDMForm::ADOQ_spqdjjck;
    s.categoryList = &TkorvexsDMForm::ADOQ_splbjjck;
    // Both pairs of lists name the same datasets, so the warehouse pair brings in no other source.
    s.warehouseProductList = &TkorvexsDMForm::ADOQ_spqdjjck;
    s.warehouseCategoryList = &TkorvexsDMForm::ADOQ_splbjjck;
    s.basket = &TkorvexsDMForm::ADODS_tmpxzdj;
    s.basketTable = WorkingTable::Basket;
    s.warehouseOnly = true;
    return s;
}

ReturnWindow& purchaseReturnWindow() { return forms::get<TcgthForm>(); }
LineDialog& purchaseReturnLine() { return forms::get<TcgthxgspForm>(); }

}  // namespace

TcgthzjspForm::TcgthzjspForm(QWidget* parent)
    : ReturnAddItemsForm(returnAddItems(), &purchaseReturnWindow, &purchaseReturnLine, parent) {
    setObjectName(QStringLiteral("cgthzjspForm"));
}
