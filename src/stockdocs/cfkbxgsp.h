#pragma once
#include "purchasing/linedialog.h"

// Where the split and bundle line dialog writes (LineMode).
enum SplitBundleLineTarget : int {
    kSplitBundleBasketLine = 1,   // a line of the picker's buffer [临时新增单据]
    kSplitLine = 2,               // the current line of [临时拆分单]
    kBundleLine = 3,              // the current line of [临时捆绑单]
};

// 商品信息: the price (成本价 proposed) and quantity of one split or bundle line; the amount is
// Round(数量 × 单价 × 100) / 100, halves to even.
class TcfkbxgspForm : public LineDialog {
    Q_OBJECT
public:
    explicit TcfkbxgspForm(QWidget* parent = nullptr);

protected:
    void writeLine(const Values& v) override;
};

// Shows the dialog on the current row of a buffer or working table (IsNew 0): the product's total stock,
// the line's price and quantity. Nothing when the table is closed or empty or the product is gone.
void ChangeSplitBundleLine(db::Dataset& lines, int lineMode);
