/*
 * Lays out and renders the production order, for lines handed in by a caller as well as for orders
 * read back from the database. The constructor draws the bands once; Fill then puts one order's
 * header values into the named labels, RenderProductionOrder binds the lines and renders, and the
 * Print calls show the result in the preview. The stored-order calls go the same way after
 * storedOrder has read the header and opened the lines in the shared query ADOQ_scdmxQQ.
 */
#include "production/scjgreport.h"

#include "app/userinfo.h"
#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "ui/forms.h"

using namespace report;

namespace {

// Field names in the lines dataset; kHeads and kRelative run parallel to it by index. Field and
// heading differ in the last column, 产品总成本 against 总成本, so the sum expressions must use the names
// from here.
const char* const kColumns[] = {"产品编号", "产品名称", "单位", "规格", "颜色", "生产数量", "生产成本", "产品总成本"};
const char* const kHeads[] = {"产品编号", "产品名称", "单位", "规格", "颜色", "生产数量", "生产成本", "总成本"};
const double kRelative[] = {80, 140, 60, 100, 60, 80, 80, 80};

}  // namespace

TscjgreportForm::TscjgreportForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("生产加工明细清单"));
    QuickRep1.setTitle(QStringLiteral("生产加工明细清单"));
    QuickRep1.setPaper(Paper::a4().setMargins(14, 10, 14, 10));
    QuickRep1.setDefaultFont(Font{QStringLiteral("宋体"), 9});
    const double w = QuickRep1.paper().contentWidthMm();
    double widths[8];
    // The total of kRelative (80+140+60+100+60+80+80+80). It must follow a changed width, or the
    // table stops short of the margin or runs past it. 产品名称 gets 140/680, about a fifth.
    const double sum = 680;
    for (int i = 0; i < 8; ++i) widths[i] = w * kRelative[i] / sum;

    Band& title = QuickRep1.title().setHeight(17);
    title.addLabel(QStringLiteral("QRLabel1"), {0, 0, w, 9}, QStringLiteral("生产加工单"))
        .setFont(Font{QStringLiteral("宋体"), 16, true})
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    const double q = w / 4;
    const std::pair<const char*, const char*> heads[] = {
        {"单据号：", "QRLabel17"}, {"经办人：", "QRLabel18"}, {"收货仓库：", "QRLabel19"}, {"开单日期：", "QRLabel20"}};
    for (int i = 0; i < 4; ++i) {
        title.addLabel({}, {q * i, 11, 17, 5}, QString::fromUtf8(heads[i].first));
        title.addLabel(QString::fromUtf8(heads[i].second), {q * i + 17, 11, q - 17, 5});
    }

    Band& head = QuickRep1.columnHeader().setHeight(6);
    Band& detail = QuickRep1.detail().setHeight(6);
    double x = 0;
    for (int i = 0; i < 8; ++i) {
        head.addCell({}, {x, 0, widths[i], 6}, QString::fromUtf8(kHeads[i]));
        // The names run from QRDBText1 to QRDBText8; from index 5 on the columns are figures and
        // align right.
        detail.addField(QStringLiteral("QRDBText%1").arg(i + 1), {x, 0, widths[i], 6}, QString::fromUtf8(kColumns[i]))
            .setFrame(AllSides)
            .setAlignment((i >= 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        x += widths[i];
    }

    Band& totals = QuickRep1.summary().setHeight(13);
    totals.addCell(QStringLiteral("QRLabel14"), {0, 0, widths[0] + widths[1], 6});
    // x steps over the same widths as the detail row, so the sums fall under their columns: two
    // widths for the record count, three for the dashes, then 生产数量.
    x = widths[0] + widths[1];
    totals.addCell({}, {x, 0, widths[2] + widths[3] + widths[4], 6}, QStringLiteral("-------------------"));
    x += widths[2] + widths[3] + widths[4];
    totals.addExpression(QStringLiteral("QRExpr1"), {x, 0, widths[5], 6}, QStringLiteral("sum([生产数量])"))
        .setFrame(AllSides)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    x += widths[5];
    totals.addCell({}, {x, 0, widths[6], 6}, QStringLiteral("--------"));
    x += widths[6];
    totals.addExpression(QStringLiteral("QRExpr2"), {x, 0, widths[7], 6}, QStringLiteral("sum([产品总成本])"))
        .setFrame(AllSides)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals.addLabel({}, {w - 60, 7, 15, 5}, QStringLiteral("操作员："));
    totals.addLabel(QStringLiteral("QRLabel21"), {w - 45, 7, 45, 5});
}

// Has to run before each render, since the labels keep the last order's values. `set` finds a
// label by the name given in the constructor, so a renamed label must be renamed here too.
void TscjgreportForm::Fill(const ProductionPrintout& p, int records) {
    auto set = [this](const char* name, const QString& text) { QuickRep1.item(QString::fromUtf8(name)).setText(text); };
    set("QRLabel1", CompanyName() + QStringLiteral("生产加工单"));
    set("QRLabel17", p.number);
    set("QRLabel18", p.handler);
    set("QRLabel19", p.warehouse);
    set("QRLabel20", p.date);
    set("QRLabel21", p.operatorName);
    set("QRLabel14", QStringLiteral("记录数：%1").arg(records));
}

std::shared_ptr<const report::Document> RenderProductionOrder(const ProductionPrintout& p, const db::Dataset& lines) {
    auto& form = forms::get<TscjgreportForm>();
    form.Fill(p, lines.recordCount());
    form.QuickRep1.setDataset(lines);
    return form.QuickRep1.render();
}

TVornPreview* PrintProductionOrder(const ProductionPrintout& p, const db::Dataset& lines) {
    return ShowReportPreview(RenderProductionOrder(p, lines));
}

namespace {

// The header's values (empty when it is gone) and its lines in ADOQ_scdmxQQ.
ProductionPrintout storedOrder(const QString& number) {
    auto& dm = korvexsDMForm();
    const auto h = dm.mainADOC.readRow("select [单据号],[经办人],[仓库名称],[开单日期],[操作员] from [生产单] "
                                       "where [单据号]=:djh",
                                       {{QStringLiteral("djh"), number}});
    // Closed before the parameter changes, and opened before the header is tested, so a missing
    // header still leaves this order's lines ready to print.
    dm.ADOQ_scdmxQQ.close();
    dm.ADOQ_scdmxQQ.param(QStringLiteral("djh"), number).open();
    if (!h) return {};
    return {(*h)[0].toString(), (*h)[1].toString(), (*h)[2].toString(), (*h)[3].toString().left(10),
            (*h)[4].toString()};
}

}  // namespace

std::shared_ptr<const report::Document> RenderStoredProductionOrder(const QString& number) {
    // Must come first: storedOrder is what opens ADOQ_scdmxQQ on this number, and the next call
    // reads from it.
    const ProductionPrintout p = storedOrder(number);
    return RenderProductionOrder(p, korvexsDMForm().ADOQ_scdmxQQ);
}

TVornPreview* PrintStoredProductionOrder(const QString& number) {
    const ProductionPrintout p = storedOrder(number);
    return PrintProductionOrder(p, korvexsDMForm().ADOQ_scdmxQQ);
}
