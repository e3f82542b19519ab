#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/report.h"

namespace db {
class Dataset;
}
class TVornPreview;

// What the loan note shows of one loan. The lending window prints its open lines (quantity column 数量);
// the loan management window re-prints a stored loan from [借货单明细] (quantity column 借出数量).
struct LoanPrintout {
    QString number;
    QString warehouse;
    QString date;
    QString customer;       // contact, address and telephone are read from [客户] by this name
    QString remark;
    QString handler;
    QString operatorName;
    QString quantityColumn = QStringLiteral("数量");
};

// 客户借货单: the A4 loan note. Holds only the layout; callers go through PrintLoanNote.
class TkhjhreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TkhjhreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    // Every value caption, the customer's contact, address and telephone (empty when the name is not in
    // [客户]), the quantity column and its sum "sum([<column>])".
    void Fill(const LoanPrintout& p);
};

// Fills the note, binds it to the lines and renders the pages.
std::shared_ptr<const report::Document> RenderLoanNote(const LoanPrintout& p, const db::Dataset& lines);
// The same, shown in a new preview window.
TVornPreview* PrintLoanNote(const LoanPrintout& p, const db::Dataset& lines);
