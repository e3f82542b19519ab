#pragma once
#include "purchasing/additemsform.h"

// Where "确定" puts the basket (AddItemsTarget).
enum AddItemsTargetKind : int {
    kIntoWorkingLines = 1,    // the receipt's working lines [临时单据]
    kIntoPendingReceipt = 2,  // new lines of the pending receipt selected in the receipt window
};

// 增加商品（采购进货）: products chosen from lists priced at the last purchase price, each confirmed in
// the purchase line dialog and gathered in the basket [临时新增单据], then handed over on "确定".
class TcgjhzjspForm : public AddItemsForm {
    Q_OBJECT
public:
    explicit TcgjhzjspForm(QWidget* parent = nullptr);

    void Label5Click() override;

protected:
    void ChooseLine(const LineProduct& product, double stock, double price) override;
    void ChangeBasketLine(const LineProduct& product) override;
    void TransferBasket(const std::vector<WorkingLine>& lines) override;
};
