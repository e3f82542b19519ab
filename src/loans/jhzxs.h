#pragma once
#include "loans/loansettlewindow.h"

namespace ui {
class CurrencyEdit;
}

// 新增借货转销售 (heading 借货转销售): the whole outstanding quantity of the selected loan line sold to
// the customer under an "XS" number; the goods are already out, so no stock moves.
class TjhzxsForm : public LoanSettleWindow {
    Q_OBJECT
public:
    explicit TjhzxsForm(QWidget* parent = nullptr);

    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 销售单价, the product's 预设售价 at opening
    ui::CurrencyEdit* CurrencyEdit2 = nullptr;   // 应付金额, read-only
    ui::CurrencyEdit* CurrencyEdit3 = nullptr;   // 实付金额, reset to the amount due by every price change

    // The loan management window's "借转销售": nothing happens when its list is closed or empty.
    void OpenConversion(TkhjhglForm& list);

    void BitBtn1Click();          // 保存
    void CurrencyEdit1Change();   // the amount due follows the price; the amount paid follows it
};
