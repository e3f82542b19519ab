#pragma once
#include "purchasing/additemsform.h"
#include "purchasing/linedialog.h"

class ReturnWindow;

// Where a return's line dialog writes (LineMode).
enum ReturnLineTarget : int {
    kReturnBasketLine = 1,    // a line of the return add-items basket [临时新增单据], appended or changed
    kReturnWorkingLine = 2,   // the current working line of the return window [临时单据], changed only
};

// A return's line dialog: one line's price and quantity; the quantity goes back, so it is never
// negative (the window stores the line negated). `window` is the return window whose amounts follow.
class ReturnLineDialog : public LineDialog {
    Q_OBJECT
public:
    ReturnLineDialog(const LineDialogSetup& setup, ReturnWindow& (*window)(), QWidget* parent);

protected:
    void writeLine(const Values& v) override;

private:
    ReturnWindow& (*window_)();
};

// A return's add-items window: the stock rows of the return's warehouse only, each confirmed in the
// return's line dialog into the basket [临时新增单据], then appended to the return's working lines on
// "确定". No new product is made here.
class ReturnAddItemsForm : public AddItemsForm {
    Q_OBJECT
public:
    ReturnAddItemsForm(const AddItemsSetup& setup, ReturnWindow& (*window)(), LineDialog& (*lineDialog)(),
                       QWidget* parent);

    // The window over `warehouse`'s stock, shown modally.
    void OpenForWarehouse(const QString& warehouse);

protected:
    void ChooseLine(const LineProduct& product, double stock, double price) override;
    void ChangeBasketLine(const LineProduct& product) override;
    void TransferBasket(const std::vector<WorkingLine>& lines) override;

private:
    void showLine(const LineProduct& product, const QString& stockText, double price, const QString& quantity,
                  int isNew, bool history);
    ReturnWindow& (*window_)();
    LineDialog& (*lineDialog_)();
};
