#pragma once
#include "purchasing/additemsform.h"

// 增加商品（采购退货）: the stock rows of the return's shipping warehouse at their last purchase price,
// each confirmed in the return's line dialog into the basket [临时新增单据], then appended to the
// return's working lines on "确定". No new product is made here.
class TcgthzjspForm : public AddItemsForm {
    Q_OBJECT
public:
    explicit TcgthzjspForm(QWidget* parent = nullptr);

    // The window over `warehouse`'s stock, shown modally.
    void OpenForWarehouse(const QString& warehouse);

protected:
    void ChooseLine(const LineProduct& product, double stock, double price) override;
    void ChangeBasketLine(const LineProduct& product) override;
    void TransferBasket(const std::vector<WorkingLine>& lines) override;
};
