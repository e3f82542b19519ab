#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/report.h"

class TVornPreview;

// What the expense and income voucher shows, as the dialog's fields read.
struct ExpenseIncomeVoucher {
    bool income = false;   // false 付款单 (an expense), true 收款单 (income)
    QString date;          // the date field's text
    QString item;
    QString account;
    double amount = 0;
    QString remark;
    QString handler;
    QString operatorName;
};

// The firm's name followed by 付款单 or 收款单: the item and the account, the amount in capitals and in
// figures, the remark, the handler and the operator; printable before or without saving.
class TfysrreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TfysrreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    void Fill(const ExpenseIncomeVoucher& v);
};

std::shared_ptr<const report::Document> RenderExpenseIncomeVoucher(const ExpenseIncomeVoucher& v);
TVornPreview* PrintExpenseIncomeVoucher(const ExpenseIncomeVoucher& v);
