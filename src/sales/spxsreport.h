#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/report.h"

namespace db {
class Connection;
class Dataset;
}
struct TradeHeader;
class TVornPreview;

// What the printed sales document shows of one sale. Every caller fills all of it and prints through
// PrintSaleDocument, so no caller sets a label by hand:
//
//   PrintSaleDocument(SalePrintoutOf(ReadTradeHeader(c, number)), dm.ADOQ_djmxdjh1);   // a stored sale
struct SalePrintout {
    QString number;
    QString warehouse;
    QString handler;
    QString date;           // as the caller shows it
    QString customer;
    QString note;           // 单据说明: TradeDocumentNote() of a stored sale, empty for the sale being entered
    double due = 0;         // 应收金额, written in capitals
    double received = 0;    // 实收金额, written in capitals
    QString operatorName;
    QString remark;
};

// A stored sale's printout: its header's values, the debt (else discount) note, its operator.
SalePrintout SalePrintoutOf(const TradeHeader& h);

// 商品销售单: the A4 form of one sale, the buyer above the lines and the firm below, with the discount
// rate beside each price. Holds only the layout; callers go through PrintSaleDocument.
class TspxsreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TspxsreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    // Sets every label of the caller contract: title "商品销售单", the firm from [用户信息] (QRLabel50–52),
    // number, warehouse, handler, date, the customer with phone and address from [客户] (empty when not
    // found), note, amounts in capitals, operator and remark.
    void FillLabels(db::Connection& c, const SalePrintout& p);
    // Points the report and its nine fields at a line dataset (商品编号 … 总金额 and 折扣率).
    void BindLines(const db::Dataset& lines);
};

// Fills the report for the sale, binds its lines and renders the pages.
std::shared_ptr<const report::Document> RenderSaleDocument(const SalePrintout& p, const db::Dataset& lines);
// The same, shown in a new preview window.
TVornPreview* PrintSaleDocument(const SalePrintout& p, const db::Dataset& lines);

// A stored sale by number, its lines in ADOQ_djmxdjh. A number whose header is gone previews its lines with
// the header fields empty.
std::shared_ptr<const report::Document> RenderStoredSale(const QString& number);
TVornPreview* PrintStoredSale(const QString& number);
