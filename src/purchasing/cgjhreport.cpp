/*
 * Lays out, fills and renders the one A4 form that serves purchase receipts, purchase returns and
 * customer returns. The constructor builds the bands and named labels; a print then sets the label
 * texts from a TradePrintout, points the eight fields at a line dataset and renders. Stored
 * documents first pass through storedTradePrintout, which reads the header and reopens a line
 * dataset of the data module, and from there take the same path as unsaved ones. The window is
 * reused between prints, so FillLabels writes empty texts too, or values of the previous document
 * would remain.
 */
#include "purchasing/cgjhreport.h"

#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "data/posting.h"
#include "purchasing/capitals.h"
#include "ui/forms.h"

using namespace report;

namespace {

// Dataset field names that double as the printed column headings. The order pairs with the widths
// in the constructor and with QRDBText1 to QRDBText8, so a new column means changing the array,
// the widths and the loop bounds of 8 together.
const char* const kLineColumns[] = {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "数量", "总金额"};

}  // namespace

PartyDetails FirmDetails(db::Connection& c) {
    const auto row = c.readRow(QStringLiteral("select [用户名称],[联系电话],[联系地址] from [用户信息]"), {});
    if (!row) return {};
    return {(*row)[0].toString(), (*row)[1].toString(), (*row)[2].toString()};
}

// The parameter name has to match the statement chosen by `customer`. When no master row matches,
// the name is still returned, so the document shows the party with blank phone and address.
PartyDetails PartyDetailsOf(db::Connection& c, bool customer, const QString& name) {
    const QString sql = customer
        ? QStringLiteral("select [联系电话],[联系地址] from [客户] where [客户名称]=:khmc")
        : QStringLiteral("select [联系电话],[联系地址] from [供货商] where [供货商名称]=:ghsmc");
    const auto row = c.readRow(sql, {{customer ? "khmc" : "ghsmc", name}});
    if (!row) return {name, {}, {}};
    return {name, (*row)[0].toString(), (*row)[1].toString()};
}

// The block is 12 mm high, two rows of 6. The left cell is really two cells: the upper lacks a
// bottom edge and the lower a top edge, so they look like one. Only the last column depends on
// `width`: with 189 mm it gets 189 - 130 = 59 mm. The labels are taken in the order name, phone,
// address, note.
void AddPartyBlock(Band& band, double top, double width, const QString& kindLabel, const QString (&names)[4]) {
    band.addCell(kindLabel, {0, top, 14, 6}).setFrame(LeftSide | TopSide | RightSide);
    band.addCell({}, {0, top + 6, 14, 6}, QStringLiteral("单位")).setFrame(LeftSide | BottomSide | RightSide);
    band.addCell({}, {14, top, 18, 6}, QStringLiteral("单位名称"));
    band.addCell(names[0], {32, top, 80, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    band.addCell({}, {112, top, 18, 6}, QStringLiteral("联系电话"));
    band.addCell(names[1], {130, top, width - 130, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    band.addCell({}, {14, top + 6, 18, 6}, QStringLiteral("联系地址"));
    band.addCell(names[2], {32, top + 6, 80, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    band.addCell({}, {112, top + 6, 18, 6}, QStringLiteral("单据说明"));
    band.addCell(names[3], {130, top + 6, width - 130, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// A debt hides a discount: debt 20 with discount 5 mentions only the 20, while debt 0 with
// discount 5.5 gives "此单优惠金额：5.5000元".
QString TradeDocumentNote(double debt, double discount) {
    if (debt != 0) return QStringLiteral("此单欠款金额：") + FormatFixed(debt, 4) + u"元";
    if (discount != 0) return QStringLiteral("此单优惠金额：") + FormatFixed(discount, 4) + u"元";
    return {};
}

TcgjhreportForm::TcgjhreportForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("采购进货单"));
    QuickRep1.setTitle(QStringLiteral("采购进货单"));
    // A4 is 210 mm wide, so two side margins of 10.5 leave 189 mm. The fixed positions below are
    // worked out for that width; other margins would put the right-hand labels out of line.
    QuickRep1.setPaper(Paper::a4().setMargins(10.5, 10, 10.5, 10));
    QuickRep1.setDefaultFont(Font{QStringLiteral("宋体"), 9});
    const double w = QuickRep1.paper().contentWidthMm();   // 189 mm

    Band& title = QuickRep1.title().setHeight(40);
    title.addLabel(QStringLiteral("QRLabel1"), {0, 0, w, 9}, QStringLiteral("采购进货单"))
        .setFont(Font{QStringLiteral("华文中宋"), 16, true})
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title.addLine({}, QLineF(w / 2 - 25, 9.5, w / 2 + 25, 9.5), LineStyle::Double);
    title.addLabel({}, {135, 12, 20, 5}, QStringLiteral("单    号："));
    title.addLabel(QStringLiteral("QRLabel23"), {155, 12, 34, 5});
    title.addLabel({}, {0, 18, 18, 5}, QStringLiteral("仓库名称："));
    title.addLabel(QStringLiteral("QRLabel24"), {18, 18, 45, 5});
    title.addLabel({}, {65, 18, 15, 5}, QStringLiteral("经办人："));
    title.addLabel(QStringLiteral("QRLabel25"), {80, 18, 40, 5});
    title.addLabel({}, {135, 18, 18, 5}, QStringLiteral("开单日期："));
    title.addLabel(QStringLiteral("QRLabel26"), {153, 18, 36, 5});
    const QString upper[4] = {QStringLiteral("QRLabel27"), QStringLiteral("QRLabel28"), QStringLiteral("QRLabel29"),
                              QStringLiteral("QRLabel30")};
    // The block covers 25 to 37 mm, inside the band's 40. Its kind label gets its text afterwards
    // by name, here and again for each document in FillLabels.
    AddPartyBlock(title, 25, w, QStringLiteral("QRLabel6"), upper);
    QuickRep1.label(QStringLiteral("QRLabel6")).setText(QStringLiteral("供货"));

    // These add up to the 189 mm content width. The running x places heading and field at the same
    // offset, so both bands stay aligned.
    const double widths[] = {22, 47, 12, 25, 14, 21, 20, 28};
    Band& head = QuickRep1.columnHeader().setHeight(6);
    Band& detail = QuickRep1.detail().setHeight(6);
    double x = 0;
    for (int i = 0; i < 8; ++i) {
        const QString column = QString::fromUtf8(kLineColumns[i]);
        head.addCell({}, {x, 0, widths[i], 6}, column);
        Item& f = detail.addField(QStringLiteral("QRDBText%1").arg(i + 1), {x, 0, widths[i], 6}, column)
                      .setFrame(AllSides);
        // Columns from index 5 on are price, quantity and amount and align right; the texts before
        // them align left.
        f.setAlignment((i >= 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (i == 1) f.setWordWrap();
        x += widths[i];
    }

    Band& sum = QuickRep1.summary().setHeight(36);
    // The closing row repeats the column edges by hand: the caption spans code and name (22 + 47 =
    // 69), and the sums begin at 141 and 161, where the quantity and amount columns begin. A
    // change to the widths above must be carried over here.
    sum.addCell({}, {0, 0, 69, 6}, QStringLiteral("汇总合计"));
    sum.addCell({}, {69, 0, 12, 6}, QStringLiteral("----"));
    sum.addCell({}, {81, 0, 25, 6}, QStringLiteral("--------"));
    sum.addCell({}, {106, 0, 14, 6}, QStringLiteral("----"));
    sum.addCell({}, {120, 0, 21, 6}, QStringLiteral("----"));
    sum.addExpression(QStringLiteral("QRExpr2"), {141, 0, 20, 6}, QStringLiteral("sum([数量])"))
        .setFrame(AllSides)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sum.addExpression(QStringLiteral("QRExpr1"), {161, 0, 28, 6}, QStringLiteral("sum([总金额])"))
        .setFrame(AllSides)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sum.addCell({}, {0, 6, 14, 6}, QStringLiteral("备    注"));
    sum.addCell(QStringLiteral("QRLabel40"), {14, 6, w - 14, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QString lower[4] = {QStringLiteral("QRLabel41"), QStringLiteral("QRLabel42"), QStringLiteral("QRLabel43"),
                              QStringLiteral("QRLabel44")};
    AddPartyBlock(sum, 12, w, QStringLiteral("QRLabel51"), lower);
    QuickRep1.label(QStringLiteral("QRLabel51")).setText(QStringLiteral("销货"));
    sum.addLabel(QStringLiteral("QRLabel20"), {0, 27, 18, 5}, QStringLiteral("应付金额："));
    sum.addLabel(QStringLiteral("QRLabel31"), {18, 27, 55, 5}).setAutoSize();
    sum.addLabel(QStringLiteral("QRLabel21"), {75, 27, 18, 5}, QStringLiteral("实付金额："));
    sum.addLabel(QStringLiteral("QRLabel32"), {93, 27, 55, 5}).setAutoSize();
    sum.addLabel({}, {150, 27, 15, 5}, QStringLiteral("操作员："));
    sum.addLabel(QStringLiteral("QRLabel33"), {165, 27, 24, 5});
}

// The upper block is the receiving side and the lower one the "销货" side. On purchase receipts and
// purchase returns the firm is above and the supplier below; on a customer return the customer is
// above and the firm below. The note follows the party, never the firm, so its label switches
// between QRLabel30 and QRLabel44, and the other is cleared.
void TcgjhreportForm::FillLabels(db::Connection& c, const TradePrintout& p) {
    const bool customerReturn = p.kind == TradePrintout::Kind::CustomerReturn;
    auto set = [this](const char* name, const QString& text) {
        QuickRep1.label(QString::fromUtf8(name)).setText(text);
    };
    switch (p.kind) {
    case TradePrintout::Kind::PurchaseReceipt: set("QRLabel1", QStringLiteral("采购进货单")); break;
    case TradePrintout::Kind::PurchaseReturn: set("QRLabel1", QStringLiteral("采购退货单")); break;
    case TradePrintout::Kind::CustomerReturn: set("QRLabel1", QStringLiteral("顾客退货单")); break;
    }
    // The report's own title is copied from the heading just chosen, so the two cannot differ.
    QuickRep1.setTitle(QuickRep1.label(QStringLiteral("QRLabel1")).text());
    set("QRLabel6", customerReturn ? QStringLiteral("退货") : QStringLiteral("购货"));
    set("QRLabel51", QStringLiteral("销货"));

    const PartyDetails firm = FirmDetails(c);
    const PartyDetails party = PartyDetailsOf(c, customerReturn, p.party);
    const PartyDetails& upper = customerReturn ? party : firm;
    const PartyDetails& lower = customerReturn ? firm : party;
    set("QRLabel27", upper.name);
    set("QRLabel28", upper.phone);
    set("QRLabel29", upper.address);
    set("QRLabel30", customerReturn ? p.note : QString());
    set("QRLabel41", lower.name);
    set("QRLabel42", lower.phone);
    set("QRLabel43", lower.address);
    set("QRLabel44", customerReturn ? QString() : p.note);

    set("QRLabel20", QStringLiteral("应付金额："));
    set("QRLabel21", QStringLiteral("实付金额："));
    set("QRLabel23", p.number);
    set("QRLabel24", p.warehouse);
    set("QRLabel25", p.handler);
    set("QRLabel26", p.date);
    set("QRLabel31", MoneyToCapitals(0, p.due));
    set("QRLabel32", MoneyToCapitals(0, p.paid));
    set("QRLabel33", p.operatorName);
    set("QRLabel40", p.remark);
}

// Binds by field name, so `lines` can be the working lines or a stored document's lines as long as
// it has the eight columns.
void TcgjhreportForm::BindLines(const db::Dataset& lines) {
    for (int i = 0; i < 8; ++i)
        QuickRep1.field(QStringLiteral("QRDBText%1").arg(i + 1)).setField(QString::fromUtf8(kLineColumns[i]));
    QuickRep1.setDataset(lines);
}

// Labels and lines must both be set before render(), as the window may still hold the previous
// document.
std::shared_ptr<const report::Document> RenderTradeDocument(const TradePrintout& p, const db::Dataset& lines) {
    auto& form = forms::get<TcgjhreportForm>();
    form.FillLabels(korvexsDMForm().mainADOC, p);
    form.BindLines(lines);
    return form.QuickRep1.render();
}

TVornPreview* PrintTradeDocument(const TradePrintout& p, const db::Dataset& lines) {
    return ShowReportPreview(RenderTradeDocument(p, lines));
}

namespace {

// The header's values (empty when it is gone); the lines read into ADOQ_djmxdjh, a return's negated in
// ADOQ_djmxdjh2.
TradePrintout storedTradePrintout(TradePrintout::Kind kind, const QString& number, db::Dataset*& lines) {
    auto& dm = korvexsDMForm();
    TradePrintout p;
    p.kind = kind;
    // The values are read by position below, so the select list and the indexes must change
    // together. [客户名称] supplies the party for all three kinds, the supplier of a purchase
    // included.
    const auto h = dm.mainADOC.readRow("select [仓库名称],[经办人],[开单日期],[客户名称],[欠款金额],[优惠金额],"
                                       "[应付金额],[实付金额],[操作员],[备注],[单据号] from [单据汇总] where [单据号]=:djh",
                                       {{QStringLiteral("djh"), number}});
    // Returns are stored with negative amounts: a purchase return with -300 due prints as 300. The
    // note's debt and discount are turned the same way.
    const double sign = kind == TradePrintout::Kind::PurchaseReceipt ? 1 : -1;
    if (h) {
        const auto& r = *h;
        p.number = r[10].toString();
        p.warehouse = r[0].toString();
        p.handler = r[1].toString();
        p.date = r[2].toString();
        p.party = r[3].toString();
        p.note = TradeDocumentNote(sign * r[4].toDouble(), sign * r[5].toDouble());
        p.due = sign * r[6].toDouble();
        p.paid = sign * r[7].toDouble();
        p.operatorName = r[8].toString();
        p.remark = r[9].toString();
    }
    // Receipts use the dataset through which TcgjhxgspForm also stores pending lines, so printing
    // one leaves that dataset on the lines of `number`.
    lines = kind == TradePrintout::Kind::PurchaseReceipt ? &dm.ADOQ_djmxdjh : &dm.ADOQ_djmxdjh2;
    // Closed first so that open() runs the query again with the new number.
    lines->close();
    lines->param(QStringLiteral("djh"), number).open();
    return p;
}

}  // namespace

std::shared_ptr<const report::Document> RenderStoredTradeDocument(TradePrintout::Kind kind, const QString& number) {
    // Filled in by storedTradePrintout, so that call has to be complete before `lines` is
    // dereferenced. It points at a dataset owned by the data module and must not be deleted.
    db::Dataset* lines = nullptr;
    const TradePrintout p = storedTradePrintout(kind, number, lines);
    return RenderTradeDocument(p, *lines);
}

TVornPreview* PrintStoredTradeDocument(TradePrintout::Kind kind, const QString& number) {
    db::Dataset* lines = nullptr;
    const TradePrintout p = storedTradePrintout(kind, number, lines);
    return PrintTradeDocument(p, *lines);
}
