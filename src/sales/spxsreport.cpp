/*
 * Lays out the printed sales form on A4 and turns one sale into a rendered document or a preview.
 * The constructor places named labels and fields once; a print then goes through
 * RenderSaleDocument, which writes the header values by label name, binds the line dataset and
 * renders, in that order. For a sale already stored, storedSale first reads the header and reopens
 * ADOQ_djmxdjh, then the same path takes over. The form is a shared instance from forms::get, so
 * its texts and binding last until the next print replaces them.
 */
#include "sales/spxsreport.h"

#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "purchasing/capitals.h"
#include "purchasing/cgjhreport.h"
#include "ui/forms.h"

using namespace report;

namespace {

// Fields QRDBText1 … QRDBText9 with their columns, and the printed order: the discount after the price.
const char* const kFieldColumns[] = {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "数量", "总金额", "折扣率"};
// Each entry is an index into kFieldColumns, while kHeadings and kWidths are already in printed
// order. Position 6 holds 8, so 折扣率 (QRDBText9) stands between 单价 and 数量; a column moved here
// needs its heading and width moved too.
const int kPrintedOrder[] = {0, 1, 2, 3, 4, 5, 8, 6, 7};
const char* const kHeadings[] = {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "折扣", "数量", "总金额"};
// The widths in millimetres add up to 189, which is what the 10.5 mm side margins leave of a 210
// mm sheet.
const double kWidths[] = {22, 42, 12, 23, 13, 19, 13, 18, 27};

}  // namespace

SalePrintout SalePrintoutOf(const TradeHeader& h) {
    SalePrintout p;
    p.number = h.number;
    p.warehouse = h.warehouse;
    p.handler = h.handler;
    p.date = h.date;
    // FillLabels uses this value as the key when it looks up the customer's phone and address at
    // print time.
    p.customer = h.party;
    p.note = TradeDocumentNote(h.debt, h.discount);
    p.due = h.due;
    p.received = h.paid;
    p.operatorName = h.operatorName;
    p.remark = h.remark;
    return p;
}

TspxsreportForm::TspxsreportForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("商品销售单"));
    QuickRep1.setTitle(QStringLiteral("商品销售单"));
    QuickRep1.setPaper(Paper::a4().setMargins(10.5, 10, 10.5, 10));
    QuickRep1.setDefaultFont(Font{QStringLiteral("宋体"), 9});
    const double w = QuickRep1.paper().contentWidthMm();   // 189 mm

    Band& title = QuickRep1.title().setHeight(40);
    title.addLabel(QStringLiteral("QRLabel1"), {0, 0, w, 9}, QStringLiteral("商品销售单"))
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
    const QString buyer[4] = {QStringLiteral("QRLabel27"), QStringLiteral("QRLabel28"), QStringLiteral("QRLabel29"),
                              QStringLiteral("QRLabel30")};
    // The block starts at 25 mm in a 40 mm band, so it has 15 mm, the same room the firm's block
    // gets between 12 and 27 mm in the summary band.
    AddPartyBlock(title, 25, w, QStringLiteral("QRLabel6"), buyer);
    QuickRep1.label(QStringLiteral("QRLabel6")).setText(QStringLiteral("购货"));

    Band& head = QuickRep1.columnHeader().setHeight(6);
    Band& detail = QuickRep1.detail().setHeight(6);
    double x = 0;
    double left[9];
    for (int i = 0; i < 9; ++i) {
        const int field = kPrintedOrder[i];
        // The column starts are kept for the summary band: 0, 22, 64, 76, 99, 112, 131, 144 and
        // 162 mm.
        left[i] = x;
        head.addCell({}, {x, 0, kWidths[i], 6}, QString::fromUtf8(kHeadings[i]));
        Item& f = detail
                      .addField(QStringLiteral("QRDBText%1").arg(field + 1), {x, 0, kWidths[i], 6},
                                QString::fromUtf8(kFieldColumns[field]))
                      .setFrame(AllSides);
        // From position 5 on the columns hold numbers (price, discount, quantity, amount) and
        // align right; the text columns before them align left.
        f.setAlignment((i >= 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (i == 1) f.setWordWrap();
        x += kWidths[i];
    }

    Band& sum = QuickRep1.summary().setHeight(36);
    // The caption spans the first two columns, up to left[2] = 64 mm. Positions 2 to 6 get dashes
    // and 7 and 8 the sums, so the row ends at 162 + 27 = 189 mm like the lines above it.
    sum.addCell({}, {0, 0, left[2], 6}, QStringLiteral("汇总合计"));
    const char* const dashes[] = {"----", "--------", "----", "----", "----"};
    for (int i = 2; i < 7; ++i) sum.addCell({}, {left[i], 0, kWidths[i], 6}, QString::fromUtf8(dashes[i - 2]));
    sum.addExpression(QStringLiteral("QRExpr2"), {left[7], 0, kWidths[7], 6}, QStringLiteral("sum([数量])"))
        .setFrame(AllSides)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sum.addExpression(QStringLiteral("QRExpr1"), {left[8], 0, kWidths[8], 6}, QStringLiteral("sum([总金额])"))
        .setFrame(AllSides)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sum.addCell({}, {0, 6, 14, 6}, QStringLiteral("备    注"));
    sum.addCell(QStringLiteral("QRLabel40"), {14, 6, w - 14, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The fourth name stays empty because FillLabels has only name, phone and address for the
    // firm; the buyer's fourth label carries the note.
    const QString seller[4] = {QStringLiteral("QRLabel50"), QStringLiteral("QRLabel51"), QStringLiteral("QRLabel52"),
                               QString()};
    AddPartyBlock(sum, 12, w, QStringLiteral("QRLabel60"), seller);
    QuickRep1.label(QStringLiteral("QRLabel60")).setText(QStringLiteral("销货"));
    sum.addLabel({}, {0, 27, 18, 5}, QStringLiteral("应收金额："));
    sum.addLabel(QStringLiteral("QRLabel31"), {18, 27, 55, 5}).setAutoSize();
    sum.addLabel({}, {75, 27, 18, 5}, QStringLiteral("实收金额："));
    sum.addLabel(QStringLiteral("QRLabel32"), {93, 27, 55, 5}).setAutoSize();
    sum.addLabel({}, {150, 27, 15, 5}, QStringLiteral("操作员："));
    sum.addLabel(QStringLiteral("QRLabel33"), {165, 27, 24, 5});
}

// Rewrites each label that depends on the sale, even with an empty text, because the form is
// shared and a skipped label would still show the previous sale.
void TspxsreportForm::FillLabels(db::Connection& c, const SalePrintout& p) {
    auto set = [this](const char* name, const QString& text) {
        QuickRep1.label(QString::fromUtf8(name)).setText(text);
    };
    set("QRLabel1", QStringLiteral("商品销售单"));
    QuickRep1.setTitle(QStringLiteral("商品销售单"));
    const PartyDetails firm = FirmDetails(c);
    set("QRLabel50", firm.name);
    set("QRLabel51", firm.phone);
    set("QRLabel52", firm.address);
    const PartyDetails customer = PartyDetailsOf(c, true, p.customer);
    set("QRLabel23", p.number);
    set("QRLabel24", p.warehouse);
    set("QRLabel25", p.handler);
    set("QRLabel26", p.date);
    set("QRLabel27", customer.name);
    set("QRLabel28", customer.phone);
    set("QRLabel29", customer.address);
    set("QRLabel30", p.note);
    set("QRLabel31", MoneyToCapitals(0, p.due));
    set("QRLabel32", MoneyToCapitals(0, p.received));
    set("QRLabel33", p.operatorName);
    set("QRLabel40", p.remark);
}

// The numbering follows kFieldColumns, not the printed position: i = 8 binds QRDBText9 to 折扣率,
// although that column prints seventh.
void TspxsreportForm::BindLines(const db::Dataset& lines) {
    for (int i = 0; i < 9; ++i)
        QuickRep1.field(QStringLiteral("QRDBText%1").arg(i + 1)).setField(QString::fromUtf8(kFieldColumns[i]));
    QuickRep1.setDataset(lines);
}

std::shared_ptr<const report::Document> RenderSaleDocument(const SalePrintout& p, const db::Dataset& lines) {
    auto& form = forms::get<TspxsreportForm>();
    form.FillLabels(korvexsDMForm().mainADOC, p);
    form.BindLines(lines);
    return form.QuickRep1.render();
}

TVornPreview* PrintSaleDocument(const SalePrintout& p, const db::Dataset& lines) {
    return ShowReportPreview(RenderSaleDocument(p, lines));
}

namespace {

// Checks that the header exists before reading it, but opens the lines either way. The query is
// closed before its parameter changes and then opened for the new number. ADOQ_djmxdjh also feeds
// the sales window's lines grid, so after this call that dataset holds the lines of `number`.
SalePrintout storedSale(const QString& number) {
    auto& dm = korvexsDMForm();
    const bool stored = dm.mainADOC.readRow("select 1 from [单据汇总] where [单据号]=:djh", {{QStringLiteral("djh"), number}})
                            .has_value();
    dm.ADOQ_djmxdjh.close();
    dm.ADOQ_djmxdjh.param(QStringLiteral("djh"), number).open();
    return stored ? SalePrintoutOf(ReadTradeHeader(dm.mainADOC, number)) : SalePrintout{};
}

}  // namespace

std::shared_ptr<const report::Document> RenderStoredSale(const QString& number) {
    const SalePrintout p = storedSale(number);
    return RenderSaleDocument(p, korvexsDMForm().ADOQ_djmxdjh);
}

TVornPreview* PrintStoredSale(const QString& number) {
    const SalePrintout p = storedSale(number);
    return PrintSaleDocument(p, korvexsDMForm().ADOQ_djmxdjh);
}
