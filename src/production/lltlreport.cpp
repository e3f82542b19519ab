/*
 * Lays out and prints one A4 slip that serves both requisitions and transfers. A single form
 * instance keeps the layout; each render first writes the labels for the kind at hand, then binds
 * the line dataset, then produces the document. Working slips arrive with their values and dataset
 * ready, while stored slips are first read by number from the tables of their kind and then take
 * the same path.
 */
#include "production/lltlreport.h"

#include "app/userinfo.h"
#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "db/dataset.h"
#include "ui/forms.h"

using namespace report;

namespace {

// Ties a detail field to its dataset column and its share of the row. The constructor and
// BindLines both loop over this table, so the names agree in both places.
struct Column {
    const char* field;   // QRDBText name
    const char* column;
    int relativeWidth;   // of 580
};

// The widths add up to 580 (80+160+80+100+80+80), so the row fills the content width exactly. The
// summary band repeats these offsets as plain numbers and must be changed along with them.
const Column kColumns[] = {
    {"QRDBText1", "商品编号", 80}, {"QRDBText2", "商品名称", 160}, {"QRDBText3", "单位", 80},
    {"QRDBText4", "规格型号", 100}, {"QRDBText5", "颜色", 80},     {"QRDBText7", "数量", 80},
};

struct KindTexts {
    const char *title, *quantity, *from, *to;
};

// Anything other than Transfer gets the requisition wording.
KindTexts textsOf(MovementSlipKind kind) {
    if (kind == MovementSlipKind::Transfer) return {"库存调拨单", "调拨数量", "调出仓库：", "调入仓库："};
    return {"领料退料单", "领料数量", "领出仓库：", "领入仓库："};
}

}  // namespace

TlltlreportForm::TlltlreportForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("领料退料单"));
    QuickRep1.setTitle(QStringLiteral("领料退料单"));
    QuickRep1.setPaper(Paper::a4().setMargins(27, 10, 27, 10));
    QuickRep1.setDefaultFont(Font{QStringLiteral("宋体"), 9});
    const double w = QuickRep1.paper().contentWidthMm();
    // Turns a share of 580 into millimetres of the content width; 290 would be half the row.
    auto mm = [w](int relative) { return w * relative / 580.0; };

    Band& title = QuickRep1.title().setHeight(25);
    // The captions given to QRLabel1, 2, 3 and 18 in this constructor are only starting texts.
    // FillLabels replaces them on each print, which is why they carry names.
    title.addLabel(QStringLiteral("QRLabel1"), {0, 1, w, 9}, QStringLiteral("领料退料单"))
        .setFont(Font{QStringLiteral("华文中宋"), 16, true})
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title.addLabel(QStringLiteral("QRLabel2"), {0, 12, 17, 5}, QStringLiteral("调出仓库："));
    title.addLabel(QStringLiteral("QRLabel7"), {17, 12, 45, 5});
    // Labels without a name read the same for both kinds and are not touched after construction.
    title.addLabel({}, {w - 45, 12, 10.6, 5}, QStringLiteral("单号："));
    title.addLabel(QStringLiteral("QRLabel10"), {w - 34.4, 12, 34.4, 5});
    title.addLabel(QStringLiteral("QRLabel3"), {0, 18.5, 17, 5}, QStringLiteral("调入仓库："));
    title.addLabel(QStringLiteral("QRLabel8"), {17, 18.5, 45, 5});
    title.addLabel({}, {w / 2 - 20, 18.5, 14, 5}, QStringLiteral("经办人："));
    title.addLabel(QStringLiteral("QRLabel9"), {w / 2 - 6, 18.5, 30, 5});
    title.addLabel({}, {w - 45, 18.5, 10.6, 5}, QStringLiteral("日期："));
    title.addLabel(QStringLiteral("QRLabel11"), {w - 34.4, 18.5, 34.4, 5});

    Band& head = QuickRep1.columnHeader().setHeight(6.6);
    Band& detail = QuickRep1.detail().setHeight(6.6);
    double left = 0;
    for (const Column& c : kColumns) {
        const double width = mm(c.relativeWidth);
        // QByteArray compares the text, where two plain char pointers would compare addresses. The
        // quantity column is singled out because its heading changes with the kind and its figures
        // align right.
        const bool quantity = QByteArray(c.column) == "数量";
        head.addCell(quantity ? QStringLiteral("QRLabel18") : QString(), {left, 0, width, 6.6},
                     quantity ? QStringLiteral("调拨数量") : QString::fromUtf8(c.column));
        detail.addField(QString::fromUtf8(c.field), {left, 0, width, 6.6}, QString::fromUtf8(c.column))
            .setFrame(AllSides)
            .setAlignment((quantity ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        left += width;
    }

    // The cells follow the columns above: 240 covers code and name (80+160), then come unit, model
    // and colour, and the total starts at 500, right under the quantities.
    Band& sum = QuickRep1.summary().setHeight(20);
    sum.addCell({}, {0, 0, mm(240), 6.6}, QStringLiteral("汇总合计"));
    sum.addCell({}, {mm(240), 0, mm(80), 6.6}, QStringLiteral("----"));
    sum.addCell({}, {mm(320), 0, mm(100), 6.6}, QStringLiteral("--------"));
    sum.addCell({}, {mm(420), 0, mm(80), 6.6}, QStringLiteral("----"));
    sum.addExpression(QStringLiteral("QRExpr1"), {mm(500), 0, mm(80), 6.6}, QStringLiteral("sum([数量])"))
        .setFrame(AllSides)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The second row starts at 6.6, the height of the first, and its two cells again make up the
    // full 580 (240+340).
    sum.addCell({}, {0, 6.6, mm(240), 6.6}, QStringLiteral("备    注"));
    sum.addCell(QStringLiteral("QRLabel33"), {mm(240), 6.6, mm(340), 6.6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sum.addLabel({}, {w - 45, 14.5, 14, 5}, QStringLiteral("操作员："));
    sum.addLabel(QStringLiteral("QRLabel32"), {w - 31, 14.5, 31, 5});
}

// Labels are found by the names given in the constructor, so a rename has to be made in both
// places. Each value is written even when empty, which keeps the previous slip's text from
// showing.
void TlltlreportForm::FillLabels(const MovementSlip& s) {
    const KindTexts t = textsOf(s.kind);
    auto set = [this](const char* name, const QString& text) { QuickRep1.label(QString::fromUtf8(name)).setText(text); };
    set("QRLabel1", CompanyName() + QString::fromUtf8(t.title));
    set("QRLabel2", QString::fromUtf8(t.from));
    set("QRLabel3", QString::fromUtf8(t.to));
    set("QRLabel18", QString::fromUtf8(t.quantity));
    QuickRep1.setTitle(QString::fromUtf8(t.title));
    set("QRLabel7", s.fromWarehouse);
    set("QRLabel8", s.toWarehouse);
    set("QRLabel9", s.handler);
    set("QRLabel10", s.number);
    set("QRLabel11", s.date);
    set("QRLabel32", s.operatorName);
    set("QRLabel33", s.remark);
}

void TlltlreportForm::BindLines(const db::Dataset& lines) {
    for (const Column& c : kColumns) QuickRep1.field(QString::fromUtf8(c.field)).setField(QString::fromUtf8(c.column));
    QuickRep1.setDataset(lines);
}

// The order of filling and binding does not matter, but both must come before render, because the
// shared form still holds the last slip.
std::shared_ptr<const report::Document> RenderMovementSlip(const MovementSlip& s, const db::Dataset& lines) {
    auto& form = forms::get<TlltlreportForm>();
    form.FillLabels(s);
    form.BindLines(lines);
    return form.QuickRep1.render();
}

TVornPreview* PrintMovementSlip(const MovementSlip& s, const db::Dataset& lines) {
    return ShowReportPreview(RenderMovementSlip(s, lines));
}

namespace {

// The header's values (empty when it is gone); its lines read into the kind's slip dataset.
MovementSlip storedSlip(MovementSlipKind kind, const QString& number, db::Dataset*& lines) {
    auto& dm = korvexsDMForm();
    const bool transfer = kind == MovementSlipKind::Transfer;
    MovementSlip s;
    s.kind = kind;
    // Both queries select their columns in the same order, so the indexes 0 to 6 below serve
    // either kind.
    const auto header = dm.mainADOC.readRow(
        transfer ? "select [调拨单号],[调拨日期],[调出仓库],[调入仓库],[经办人],[操作员],[备注] "
                   "from [调拨单] where [调拨单号]=:dh"
                 : "select [领退单号],[领退日期],[领出仓库],[领入仓库],[经办人],[操作员],[备注] "
                   "from [领退单] where [领退单号]=:dh",
        {{QStringLiteral("dh"), number}});
    // Without a header the number stays empty too, rather than repeating the one asked for.
    if (header) {
        s.number = (*header)[0].toString();
        s.date = (*header)[1].toString();
        s.fromWarehouse = (*header)[2].toString();
        s.toWarehouse = (*header)[3].toString();
        s.handler = (*header)[4].toString();
        s.operatorName = (*header)[5].toString();
        s.remark = (*header)[6].toString();
    }
    lines = transfer ? &dm.ADOQ_dbdmxxx : &dm.ADOQ_ltdmxxx;
    // The dataset belongs to the shared data module and may still be open on the slip printed
    // before, so it is closed before taking the new number. It stays open on return because the
    // caller renders from it.
    lines->close();
    lines->param(transfer ? QStringLiteral("dbdh") : QStringLiteral("ltdh"), number).open();
    return s;
}

}  // namespace

// storedSlip sets the pointer for either kind, whether or not the header was found, so the
// dereference below has a dataset.
std::shared_ptr<const report::Document> RenderStoredMovementSlip(MovementSlipKind kind, const QString& number) {
    db::Dataset* lines = nullptr;
    const MovementSlip s = storedSlip(kind, number, lines);
    return RenderMovementSlip(s, *lines);
}

TVornPreview* PrintStoredMovementSlip(MovementSlipKind kind, const QString& number) {
    db::Dataset* lines = nullptr;
    const MovementSlip s = storedSlip(kind, number, lines);
    return PrintMovementSlip(s, *lines);
}
