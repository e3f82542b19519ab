/*
 * Lays out three list printouts and fills them with dataset rows. Each constructor fixes the
 * columns once, as caption, dataset field, width and kind of closing cell. Each Render then has
 * the list prepare title, subtitle and rows, sets the remaining labels by name and returns the
 * rendered document. The label names are the only link between layout and filling, so a name
 * changed in one place must change in the other. The layout is kept between calls, so Render has
 * to set the varying texts every time.
 */
#include "stockdocs/pdreports.h"

#include <QDate>

#include "db/dataset.h"

using report::Closing;
using report::ListColumn;

namespace {

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

// The widths add up to 190 here and in the two lists below; widening one column means narrowing
// another to keep that total. Only the two quantities are summed.
TkcpdreportForm::TkcpdreportForm(QWidget* parent)
    : QWidget(parent),
      list({{QStringLiteral("商品编号"), QStringLiteral("商品编号"), 28, Closing::Count},
            {QStringLiteral("商品名称"), QStringLiteral("商品名称"), 45, Closing::Count},
            {QStringLiteral("单位"), QStringLiteral("单位"), 18, Closing::Dashes},
            {QStringLiteral("规格型号"), QStringLiteral("规格型号"), 30, Closing::Dashes},
            {QStringLiteral("颜色"), QStringLiteral("颜色"), 21, Closing::Dashes},
            {QStringLiteral("库存数量"), QStringLiteral("库存数量"), 24, Closing::Sum},
            {QStringLiteral("盘点数量"), QStringLiteral("盘点数量"), 24, Closing::Sum}}) {
    setWindowTitle(QStringLiteral("库存盘点单"));
    report::Report& r = list.report();
    const double w = r.paper().contentWidthMm();
    // The sheet number takes the middle third of the line: with a content width of 190 it starts
    // at about 63.3 and is as wide.
    r.title().addLabel(QStringLiteral("QRLabel4"), {w / 3, 13, w / 3, 5}).setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // A height of 19 holds what is added below: the remark row from 6 to 12 and the operator line
    // from 13 to 18. The caption cell is 28 wide like the first column, and the remark takes the
    // rest, 162 of 190.
    report::Band& sum = r.summary().setHeight(19);
    sum.addCell({}, {0, 6, 28, 6}, QStringLiteral("备    注"));
    sum.addCell(QStringLiteral("QRLabel16"), {28, 6, w - 28, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sum.addLabel(QStringLiteral("QRLabel17"), {w / 2, 13, w / 2, 5}).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The labels are set after prepare, so the texts given here are the ones standing when the report
// is rendered.
std::shared_ptr<const report::Document> TkcpdreportForm::Render(const SheetPrintout& p, const db::Dataset& lines) {
    list.prepare(QStringLiteral("库存盘点单"), QStringLiteral("盘点仓库：") + p.warehouse, lines);
    report::Report& r = list.report();
    r.label(QStringLiteral("QRLabel3")).setText(QStringLiteral("日期：") + p.date);
    r.label(QStringLiteral("QRLabel4")).setText(QStringLiteral("单号：") + p.number);
    r.label(QStringLiteral("QRLabel16")).setText(p.remark);
    r.label(QStringLiteral("QRLabel17")).setText(QStringLiteral("操作员：") + p.operatorName);
    return r.render();
}

// The caption 所在仓库 prints the field 仓库名称. Unlike on the sheet, 库存数量 closes with dashes and is not
// summed.
TpypkreportForm::TpypkreportForm(QWidget* parent)
    : QWidget(parent),
      list({{QStringLiteral("商品编号"), QStringLiteral("商品编号"), 28, Closing::Count},
            {QStringLiteral("商品名称"), QStringLiteral("商品名称"), 45, Closing::Count},
            {QStringLiteral("单位"), QStringLiteral("单位"), 18, Closing::Dashes},
            {QStringLiteral("规格型号"), QStringLiteral("规格型号"), 30, Closing::Dashes},
            {QStringLiteral("颜色"), QStringLiteral("颜色"), 21, Closing::Dashes},
            {QStringLiteral("库存数量"), QStringLiteral("库存数量"), 24, Closing::Dashes},
            {QStringLiteral("所在仓库"), QStringLiteral("仓库名称"), 24, Closing::Dashes}}) {
    setWindowTitle(QStringLiteral("未盘商品信息"));
}

// The date in the subtitle is the day of printing. QRLabel3 is blanked because this list has no
// further heading text.
std::shared_ptr<const report::Document> TpypkreportForm::Render(const db::Dataset& rows) {
    list.prepare(QStringLiteral("未盘商品信息"), QStringLiteral("打印日期：") + today(), rows);
    list.report().label(QStringLiteral("QRLabel3")).setText(QString());
    return list.report().render();
}

// The caption 日期 prints the field 盘点时间. The grid's 颜色 and 数量差值 are not printed, which leaves nine
// columns to share the 190.
TlspdcxreportForm::TlspdcxreportForm(QWidget* parent)
    : QWidget(parent),
      list({{QStringLiteral("盘点单号"), QStringLiteral("盘点单号"), 26, Closing::Count},
            {QStringLiteral("日期"), QStringLiteral("盘点时间"), 20, Closing::Count},
            {QStringLiteral("商品编号"), QStringLiteral("商品编号"), 20, Closing::Count},
            {QStringLiteral("商品名称"), QStringLiteral("商品名称"), 34, Closing::Dashes},
            {QStringLiteral("单位"), QStringLiteral("单位"), 12, Closing::Dashes},
            {QStringLiteral("规格型号"), QStringLiteral("规格型号"), 20, Closing::Dashes},
            {QStringLiteral("库存数量"), QStringLiteral("库存数量"), 19, Closing::Sum},
            {QStringLiteral("盘点数量"), QStringLiteral("盘点数量"), 19, Closing::Sum},
            {QStringLiteral("仓库名称"), QStringLiteral("仓库名称"), 20, Closing::Dashes}}) {
    setWindowTitle(QStringLiteral("历史盘点查询"));
}

// Period and warehouse are heading text only and select nothing; which lines are printed depends
// on the dataset passed in.
std::shared_ptr<const report::Document> TlspdcxreportForm::Render(const QString& period, const QString& warehouse,
                                                                  const db::Dataset& rows) {
    list.prepare(QStringLiteral("历史盘点查询"), QStringLiteral("查询日期：") + period, rows);
    list.report().label(QStringLiteral("QRLabel3")).setText(QStringLiteral("仓库名称：") + warehouse + QStringLiteral("    "));
    return list.report().render();
}
