#pragma once
#include "loans/loansettlewindow.h"

class QLineEdit;

// 新增还货 (heading 客户还货): goods a customer brings back from the selected loan line, saved under an
// "HH" number into the warehouse they left from.
class TkhhhForm : public LoanSettleWindow {
    Q_OBJECT
public:
    explicit TkhhhForm(QWidget* parent = nullptr);

    QLineEdit* Edit2 = nullptr;   // 还货数量, prefilled with the whole outstanding quantity

    // The loan management window's "客户还货": nothing happens when its list is closed or empty.
    void OpenTakeBack(TkhjhglForm& list);

    void BitBtn1Click();   // 保存
};
