#pragma once
#include "purchasing/finddialog.h"

// Where "确定" hands the criteria, by FindCallerCode (registered beside each caller: 1 the purchase
// return window's list of returns, 2 the purchase query's document list).
ui::HandBack<const FindCriteria&>& FindTargets();

// 查找 of the supplier side: the supplier text is looked for in 供货商名称.
class TcgthgjcxForm : public FindDialog {
    Q_OBJECT
public:
    explicit TcgthgjcxForm(QWidget* parent = nullptr);

    int FindCallerCode = 0;

protected:
    int& callerCode() override { return FindCallerCode; }
};
