#pragma once
#include <QString>

#include "purchasing/linedialog.h"

// Where the line dialog writes (LineMode).
enum LineTarget : int {
    kBasketLine = 1,    // a line of the add-items basket [临时新增单据]
    kWorkingLine = 2,   // a working line of the purchase receipt [临时单据]
    kPendingLine = 3,   // a stored line of the selected pending receipt
};

// 商品信息: one purchase line's price and quantity, with the product's purchases for a new line.
class TcgjhxgspForm : public LineDialog {
    Q_OBJECT
public:
    explicit TcgjhxgspForm(QWidget* parent = nullptr);

protected:
    void writeLine(const Values& v) override;
};

// Shows the dialog for a product just created in the product edit window (LineMode 1 from the add-items
// window, 2 from the receipt window).
void ShowLineDialogForNewProduct(int lineMode, const QString& code, const QString& stockText, double price);
