#pragma once
#include "purchasing/linedialog.h"

// Where the return's line dialog writes (LineMode).
enum ReturnLineTarget : int {
    kReturnBasketLine = 1,    // a line of the return add-items basket [临时新增单据], appended or changed
    kReturnWorkingLine = 2,   // the current working line of the purchase return [临时单据], changed only
};

// 商品信息 of a purchase return: one line's price and quantity; the quantity goes back, so it is never
// negative (the window stores the line negated).
class TcgthxgspForm : public LineDialog {
    Q_OBJECT
public:
    explicit TcgthxgspForm(QWidget* parent = nullptr);

protected:
    void writeLine(const Values& v) override;
};
