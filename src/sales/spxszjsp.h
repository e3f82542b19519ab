#pragma once
#include "purchasing/additemsform.h"

// Where "确定" puts the basket (AddItemsTarget).
enum SaleAddItemsTarget : int {
    kIntoSaleLines = 1,     // the sales window's working lines [临时销售单]
    kIntoPendingSale = 2,   // new lines of the pending sale selected in the sales window
    kIntoRetailLines = 3,   // the retail window's working lines [临时销售单]
};

// 增加商品（商品销售）: products chosen from lists priced at the preset sale price, each confirmed in the
// sales line dialog and gathered in the basket [临时新增销售单], then handed over on "确定".
class TspxszjspForm : public AddItemsForm {
    Q_OBJECT
public:
    explicit TspxszjspForm(QWidget* parent = nullptr);

protected:
    void ChooseLine(const LineProduct& product, double stock, double price) override;
    void ChangeBasketLine(const LineProduct& product) override;
    void TransferBasket(const std::vector<WorkingLine>& lines) override;
};
