/*
 * Lays out and fills the slip for a loss or an overflow. The constructor builds the layout with
 * the loss wording; FillLabels then sets the wording and header values of the document at hand,
 * and BindLines attaches its lines, both before render. Working documents come in through
 * PrintWriteOff with their own dataset. Stored ones first pass through storedWriteOff, which reads
 * the header and opens the lines, and then follow the same path.
 */
#include "stockdocs/bsbyreport.h"

#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "db/dataset.h"
#include "ui/forms.h"

using namespace report;

namespace {

// One table column, used for its caption cell, its detail field and the binding in BindLines.
// Positions are in millimetres from the left edge of the content.
struct Column {
    const char* field;     // QRDBText name
    const char* column;
    const char* caption;
    double left, width;
};

// Each left is the sum of the widths before it, so the cells touch: 21.2 + 42.3 = 63.5. The last
// column ends at 145.5 + 42.3 = 187.8, inside the 190 mm that 10 mm margins leave on A4 portrait.
// The summary band repeats these positions as plain numbers, so a changed width must be carried
// over there. QRDBText7 stands before QRDBText6, so the names do not give the column order.
const Column kColumns[] = {
    {"QRDBText1", "商品编号", "商品编号", 0, 21.2},   {"QRDBText2", "商品名称", "商品名称", 21.2, 42.3},
    {"QRDBText3", "单位", "单位", 63.5, 18.5},       {"QRDBText4", "规格型号", "规格型号", 82.0, 26.5},
    {"QRDBText5", "颜色", "颜色", 108.5, 18.5},      {"QRDBText7", "数量", "数量", 127.0, 18.5},
    {"QRDBText6", "备注", "备    注", 145.5, 42.3},
};

}  // namespace

TbsbyreportForm::TbsbyreportForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("商品报损单"));
    QuickRep1.setTitle(QStringLiteral("商品报损单"));
    QuickRep1.setPaper(Paper::a4().setMargins(10, 10, 10, 10));
    QuickRep1.setDefaultFont(Font{QStringLiteral("宋体"), 9});
    const double w = QuickRep1.paper().contentWidthMm();

    Band& title = QuickRep1.title().setHeight(18.5);
    title.addLabel(QStringLiteral("QRLabel1"), {0, 1, w, 9}, QStringLiteral("商品报损单"))
        .setFont(Font{QStringLiteral("华文中宋"), 16, true})
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title.addLabel(QStringLiteral("QRLabel3"), {2.1, 12.7, 17, 5}, QStringLiteral("报损仓库："));
    title.addLabel(QStringLiteral("QRLabel8"), {19.1, 12.7, 60, 5});
    title.addLabel(QStringLiteral("QRLabel6"), {80.4, 12.7, 10.6, 5}, QStringLiteral("日期："));
    title.addLabel(QStringLiteral("QRLabel11"), {91.0, 12.7, 55, 5});
    title.addLabel(QStringLiteral("QRLabel5"), {148.2, 12.7, 10.6, 5}, QStringLiteral("单号："));
    title.addLabel(QStringLiteral("QRLabel10"), {158.8, 12.7, 31, 5});

    Band& head = QuickRep1.columnHeader().setHeight(6.6);
    Band& detail = QuickRep1.detail().setHeight(6.6);
    for (const Column& c : kColumns) {
        head.addCell({}, {c.left, 0, c.width, 6.6}, QString::fromUtf8(c.caption));
        // Quantities are aligned right, everything else left. QByteArray makes == compare the
        // text; on two plain char pointers it would compare addresses.
        detail.addField(QString::fromUtf8(c.field), {c.left, 0, c.width, 6.6}, QString::fromUtf8(c.column))
            .setFrame(AllSides)
            .setAlignment((QByteArray(c.column) == "数量" ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }

    Band& sum = QuickRep1.summary().setHeight(21.2);
    // 63.5 is the width of the code and name columns together, so the caption spans both and the
    // next cell starts under 单位.
    sum.addCell({}, {0, 0, 63.5, 6.6}, QStringLiteral("汇总合计"));
    sum.addCell({}, {63.5, 0, 18.5, 6.6}, QStringLiteral("----"));
    sum.addCell({}, {82.0, 0, 26.5, 6.6}, QStringLiteral("--------"));
    sum.addCell({}, {108.5, 0, 18.5, 6.6}, QStringLiteral("----"));
    // Placed at 127.0 to stand under the quantity column, whose values it adds up.
    sum.addExpression(QStringLiteral("QRExpr1"), {127.0, 0, 18.5, 6.6}, QStringLiteral("sum([数量])"))
        .setFrame(AllSides)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sum.addCell({}, {145.5, 0, 42.3, 6.6}, QStringLiteral("-----------------"));
    sum.addCell({}, {0, 6.6, 63.5, 6.6}, QStringLiteral("备    注"));
    // Starts at 63.5 and is 124.3 wide, so it ends at 187.8, flush with the table above.
    sum.addCell(QStringLiteral("QRLabel33"), {63.5, 6.6, 124.3, 6.6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sum.addLabel({}, {2.1, 15, 14, 5}, QStringLiteral("经办人："));
    sum.addLabel(QStringLiteral("QRLabel9"), {16.1, 15, 60, 5});
    sum.addLabel({}, {97.4, 15, 14, 5}, QStringLiteral("操作员："));
    sum.addLabel(QStringLiteral("QRLabel32"), {111.4, 15, 60, 5});
}

void TbsbyreportForm::FillLabels(const WriteOffPrintout& p) {
    const bool overflow = p.kind == StockKind::Overflow;
    auto set = [this](const char* name, const QString& text) { QuickRep1.label(QString::fromUtf8(name)).setText(text); };
    set("QRLabel1", overflow ? QStringLiteral("商品报溢单") : QStringLiteral("商品报损单"));
    set("QRLabel3", overflow ? QStringLiteral("报溢仓库：") : QStringLiteral("报损仓库："));
    // Taken from the label, so it must come after QRLabel1 is set; the report title then matches
    // the printed heading.
    QuickRep1.setTitle(QuickRep1.label(QStringLiteral("QRLabel1")).text());
    set("QRLabel8", p.warehouse);
    set("QRLabel9", p.handler);
    set("QRLabel10", p.number);
    set("QRLabel11", p.date);
    set("QRLabel32", p.operatorName);
    set("QRLabel33", p.remark);
}

void TbsbyreportForm::BindLines(const db::Dataset& lines) {
    for (const Column& c : kColumns) QuickRep1.field(QString::fromUtf8(c.field)).setField(QString::fromUtf8(c.column));
    QuickRep1.setDataset(lines);
}

// Labels and lines are set before render, which works on what the form holds at that moment.
std::shared_ptr<const report::Document> RenderWriteOff(const WriteOffPrintout& p, const db::Dataset& lines) {
    auto& form = forms::get<TbsbyreportForm>();
    form.FillLabels(p);
    form.BindLines(lines);
    return form.QuickRep1.render();
}

TVornPreview* PrintWriteOff(const WriteOffPrintout& p, const db::Dataset& lines) {
    return ShowReportPreview(RenderWriteOff(p, lines));
}

namespace {

// The header's values (empty when it is gone); its lines read into the kind's slip dataset.
WriteOffPrintout storedWriteOff(StockKind kind, const QString& number, db::Dataset*& lines) {
    auto& dm = korvexsDMForm();
    const StockKindInfo& info = stockKindInfo(kind);
    WriteOffPrintout p;
    p.kind = kind;
    // Table and column names cannot be SQL parameters, so they are filled in from stockKindInfo,
    // while the number is bound as :dh. %1 occurs twice: the number column is both the first value
    // read and the filter.
    const auto header = dm.mainADOC.readRow(
        QStringLiteral("select [%1],[%2],[仓库名称],[经办人],[操作员],[备注] from [%3] where [%1]=:dh")
            .arg(info.numberColumn, info.dateColumn, info.headerTable),
        {{QStringLiteral("dh"), number}});
    // The indexes follow the select list, so a column added there shifts those behind it.
    if (header) {
        p.number = (*header)[0].toString();
        p.date = (*header)[1].toString();
        p.warehouse = (*header)[2].toString();
        p.handler = (*header)[3].toString();
        p.operatorName = (*header)[4].toString();
        p.remark = (*header)[5].toString();
    }
    const bool overflow = kind == StockKind::Overflow;
    // Sets the caller's pointer whether or not a header was found, so the callers can start with
    // null and dereference it afterwards.
    lines = overflow ? &dm.ADOQ_bydmxxx : &dm.ADOQ_bsdmxxx;
    // Closed first, so that opening runs the query for the new number instead of keeping the rows
    // of the previous slip.
    lines->close();
    lines->param(overflow ? QStringLiteral("bydh") : QStringLiteral("bsdh"), number).open();
    return p;
}

}  // namespace

std::shared_ptr<const report::Document> RenderStoredWriteOff(StockKind kind, const QString& number) {
    db::Dataset* lines = nullptr;
    const WriteOffPrintout p = storedWriteOff(kind, number, lines);
    return RenderWriteOff(p, *lines);
}

TVornPreview* PrintStoredWriteOff(StockKind kind, const QString& number) {
    db::Dataset* lines = nullptr;
    const WriteOffPrintout p = storedWriteOff(kind, number, lines);
    return PrintWriteOff(p, *lines);
}
