#pragma once
#include "purchasing/finddialog.h"

// Where "确定" hands the criteria, by SearchTarget (registered beside each caller: 1 the customer return
// window's list of returns, 2 the sales query's document list).
ui::HandBack<const FindCriteria&>& SalesFindTargets();

// 查找 of the customer side: the customer text is looked for in 客户名称.
class TgkthgjcxForm : public FindDialog {
    Q_OBJECT
public:
    explicit TgkthgjcxForm(QWidget* parent = nullptr);

    int SearchTarget = 0;

protected:
    int& callerCode() override { return SearchTarget; }
};
