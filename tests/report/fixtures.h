/*
 * Supplies the sample data and the standard list layout that report tests share. lines makes
 * numbered rows with predictable sums, and buildList sets up bands whose fields name the same
 * columns, so the two fit together once a test passes the rows to setRows. Tests look items up by
 * the names given here, so renaming one breaks them.
 */
#pragma once
#include <QString>
#include <memory>

#include "report/report.h"

namespace reporttest {

// Lines of a trade document: code, name, quantity, amount.
inline std::shared_ptr<report::MemoryRows> lines(int count) {
    auto rows = std::make_shared<report::MemoryRows>(
        QStringList{QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("数量"),
                    QStringLiteral("总金额")});
    // Row 3 is P003, 商品3, 3, 3.75. For n rows the quantities add up to n(n+1)/2 and the amounts to
    // 1.25 times that; a count of 0 gives the columns without rows.
    for (int i = 1; i <= count; ++i)
        rows->addRow({QStringLiteral("P%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("商品%1").arg(i), double(i),
                      i * 1.25});
    return rows;
}

// A list report of the usual shape: title, column header, one detail line per row, summary with sums and
// the record count.
inline void buildList(report::Report& r) {
    r.setPaper(report::Paper::a4());
    auto& title = r.title().setHeight(20);
    title.addLabel(QStringLiteral("QRLabel1"), {0, 0, 190, 10}, QStringLiteral("采购进货单"))
        .setFontSize(16)
        .setBold()
        .setAlignment(Qt::AlignHCenter);
    // Left without a text for the caller to fill in by name before rendering.
    title.addLabel(QStringLiteral("QRLabel23"), {140, 12, 50, 6});
    auto& head = r.columnHeader().setHeight(7);
    // Header cells and detail fields share their left edges and widths, which add up to the 190 mm
    // between the margins: 40 + 80 + 30 + 40. Change them in pairs.
    head.addCell(QStringLiteral("HeadCode"), {0, 0, 40, 7}, QStringLiteral("商品编号"));
    head.addCell(QStringLiteral("HeadName"), {40, 0, 80, 7}, QStringLiteral("商品名称"));
    head.addCell(QStringLiteral("HeadQty"), {120, 0, 30, 7}, QStringLiteral("数量"));
    head.addCell(QStringLiteral("HeadAmount"), {150, 0, 40, 7}, QStringLiteral("总金额"));
    auto& detail = r.detail().setHeight(6);
    detail.addField(QStringLiteral("QRDBText1"), {0, 0, 40, 6}, QStringLiteral("商品编号")).setFrame(report::AllSides);
    detail.addField(QStringLiteral("QRDBText2"), {40, 0, 80, 6}, QStringLiteral("商品名称")).setFrame(report::AllSides);
    detail.addField(QStringLiteral("QRDBText3"), {120, 0, 30, 6}, QStringLiteral("数量")).setFrame(report::AllSides);
    detail.addField(QStringLiteral("QRDBText4"), {150, 0, 40, 6}, QStringLiteral("总金额"))
        .setFrame(report::AllSides)
        .setAlignment(Qt::AlignRight);
    auto& sum = r.summary().setHeight(8);
    sum.addLabel({}, {0, 1, 40, 6}, QStringLiteral("汇总合计"));
    sum.addExpression(QStringLiteral("QRExpr2"), {120, 1, 30, 6}, QStringLiteral("sum([数量])"));
    // The amount is fixed to two decimals, so 12.5 prints as 12.50, while the quantity above
    // prints 10 without any.
    sum.addExpression(QStringLiteral("QRExpr1"), {150, 1, 40, 6}, QStringLiteral("sum([总金额])")).setFormat(QStringLiteral("0.00"));
    sum.addExpression(QStringLiteral("QRExprCount"), {40, 1, 30, 6}, QStringLiteral("count"));
}

}  // namespace reporttest
