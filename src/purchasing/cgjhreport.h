#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/report.h"

namespace db {
class Connection;
class Dataset;
}
class TVornPreview;

// What a printed trade document shows of one document. Every caller fills all of it; the report
// window turns it into its labels (PrintTradeDocument below), so no caller sets a label by hand.
struct TradePrintout {
    enum class Kind { PurchaseReceipt, PurchaseReturn, CustomerReturn };
    Kind kind = Kind::PurchaseReceipt;
    QString number;
    QString warehouse;
    QString handler;
    QString date;           // as the caller shows it
    QString party;          // the supplier, or the customer of a customer return
    QString note;           // 单据说明: TradeDocumentNote() of a stored document, empty for an unsaved one
    double due = 0;         // written in capitals
    double paid = 0;
    QString operatorName;
    QString remark;
};

// A party's name, phone and address as the printed documents show them.
struct PartyDetails {
    QString name, phone, address;
};
// The firm: the first row of [用户信息]; empty texts when there is none.
PartyDetails FirmDetails(db::Connection& c);
// A customer's or supplier's phone and address from its master row; empty when it is not found.
PartyDetails PartyDetailsOf(db::Connection& c, bool customer, const QString& name);
// One ruled party block of a printed document at `top`: a tall left cell (the label `kindLabel`, say
// "购货", over "单位") and two rows 单位名称 / 联系电话, 联系地址 / 单据说明 holding the four named labels
// (an empty name leaves its cell blank).
void AddPartyBlock(report::Band& band, double top, double width, const QString& kindLabel, const QString (&names)[4]);

// The note of a stored document: its debt, else its discount, else nothing
// ("此单欠款金额：20.0000元").
QString TradeDocumentNote(double debt, double discount);

// 采购进货单: the A4 form of purchase receipts, purchase returns and customer returns. Holds only the
// layout; callers go through PrintTradeDocument.
class TcgjhreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TcgjhreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    // Sets every label of the caller contract: title, the two party blocks (the firm from [用户信息], the
    // party's phone and address from its master row, empty when it is not found), number, warehouse,
    // handler, date, note, amounts in capitals, operator and remark.
    void FillLabels(db::Connection& c, const TradePrintout& p);
    // Points the report and its eight fields at a line dataset (columns 商品编号 … 总金额).
    void BindLines(const db::Dataset& lines);
};

// Fills the report for the document, binds its lines and renders the pages.
std::shared_ptr<const report::Document> RenderTradeDocument(const TradePrintout& p, const db::Dataset& lines);
// The same, shown in a new preview window.
TVornPreview* PrintTradeDocument(const TradePrintout& p, const db::Dataset& lines);

// A stored receipt, purchase return or customer return by number: its header's values, the debt (else
// discount) note, a return's amounts and lines negated back to what was returned. A number whose header is
// gone previews its lines with the header fields empty.
std::shared_ptr<const report::Document> RenderStoredTradeDocument(TradePrintout::Kind kind, const QString& number);
TVornPreview* PrintStoredTradeDocument(TradePrintout::Kind kind, const QString& number);
