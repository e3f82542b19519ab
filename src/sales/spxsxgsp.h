#pragma once
#include <QString>
#include <functional>

#include "purchasing/linedialog.h"

// Where the sales line dialog writes (LineMode).
enum SaleLineTarget : int {
    kSaleBasketLine = 1,    // a line of the sales add-items basket [临时新增销售单]
    kSaleWorkingLine = 2,   // a working line of the sales window [临时销售单]
    kPendingSaleLine = 3,   // a stored line of the pending sale selected in the sales window
    kRetailLine = 4,        // a working line of the retail window [临时销售单]
};

// 商品信息: one sales line's price, quantity and discount rate; the stored amount is
// LineAmount(price, quantity, rate), the labels 折后单价 and 总  计 show the unrounded values.
class TspxsxgspForm : public LineDialog {
    Q_OBJECT
public:
    explicit TspxsxgspForm(QWidget* parent = nullptr);

    double& OldLineTotal = OldLineAmount;   // the line amount before a change; 0 for a new line

protected:
    void writeLine(const Values& v) override;
};

// The dialog for a new basket line (LineMode 1, IsNew 1): the product, the list's stock and price,
// quantity "1", rate "1.00", with the product's sales history, shown modally.
void ShowNewSaleLine(const LineProduct& product, double stock, double price);
// The dialog on the current line of `lines` (a basket, working or pending line) in `lineMode`: the
// product's total stock, the line's price, quantity, rate and amount, without the history. Nothing
// happens when the lines are closed or empty or the product is no longer in [商品信息].
void ShowChangeSaleLine(db::Dataset& lines, int lineMode);

// The retail window's running total: a changed retail line (LineMode 4) and retail lines handed over
// by the add-items window move it by the difference. The retail window installs its follower.
std::function<void(double delta)>& RetailTotalFollower();
