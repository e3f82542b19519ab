#pragma once
#include <QString>

// The commands and caller codes of customer loans, registered in registration.cpp.

// The main window's command, also the name of its right.
inline const QString kLoanManagementCommand = QStringLiteral("客户借货管理");

// Customer picker codes: where the chosen (or newly created) customer's name goes.
constexpr int kLendingCustomerCaller = 10;      // TkhjhForm.Edit1
constexpr int kLoanListCustomerCaller = 11;     // TkhjhglForm.Edit1 (tab 借货列表)
constexpr int kLoanSearchCustomerCaller = 12;   // the loan search dialog's Edit1
constexpr int kLoanSummaryCustomerCaller = 13;  // TkhjhglForm.Edit2 (tab 按客户显示)
