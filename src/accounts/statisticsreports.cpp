/*
 * Describes the printed statistics lists as column tables and renders them through one base form.
 * A subclass passes its caption, its columns and, for the two financial lists, heading groups to
 * the base constructor, which builds List from them. Render then prepares the list for the given
 * rows and returns the document made by QuickRep1. In each list the column widths add up to 190,
 * so widening one column means narrowing another.
 */
#include "accounts/statisticsreports.h"

#include "db/dataset.h"

namespace {

using C = report::Closing;

// Expects the party name first and six amounts after it: 40 + 6 x 25 = 190. The name column closes
// with a count, the amounts with sums.
std::vector<report::ListColumn> accountColumns(const QStringList& fields) {
    std::vector<report::ListColumn> out;
    for (int i = 0; i < fields.size(); ++i) {
        // Positions 3 and 6 hold the result of the two amounts before them, so they print a common
        // heading while still reading their own field.
        const QString heading = i == 3 || i == 6 ? QStringLiteral("相差金额") : fields[i];
        out.push_back({heading, fields[i], i == 0 ? 40.0 : 25.0, i == 0 ? C::Count : C::Sum});
    }
    return out;
}

// The spans 1 + 3 + 3 must match the seven columns of accountColumns; the unnamed group stands
// over the party name.
std::vector<report::ListGroup> accountGroups(const QString& goods, const QString& money) {
    return {{QString(), 1}, {goods, 3}, {money, 3}};
}

}  // namespace

// List has to be built before QuickRep1, which refers to the report inside it; the order of
// declaration in the class ensures this.
StatisticsReportForm::StatisticsReportForm(const QString& caption, std::vector<report::ListColumn> columns,
                                           const std::vector<report::ListGroup>& groups, QWidget* parent)
    : QWidget(parent),
      List(std::move(columns), report::Orientation::Portrait, report::ListReport::kCountLabel, groups),
      QuickRep1(List.report()) {
    setWindowTitle(caption);
}

std::shared_ptr<const report::Document> StatisticsReportForm::Render(const QString& title, const QString& heading,
                                                                     const db::Dataset& rows) {
    // Prepares before rendering, because the report takes its title, heading and rows from this
    // call.
    List.prepare(title, heading, rows);
    return QuickRep1.render();
}

TghsthhzreportForm::TghsthhzreportForm(QWidget* parent)
    : StatisticsReportForm(QStringLiteral("退货汇总表"),
                           {{"商品编号", "商品编号", 24, C::Count}, {"商品名称", "商品名称", 40, C::Count},
                            {"规格型号", "规格型号", 26, C::Dashes}, {"颜色", "颜色", 18, C::Dashes},
                            {"单位", "单位", 14, C::Dashes},         {"退货数量", "退货数量", 20, C::Sum},
                            {"退货总金额", "退货总金额", 26, C::Sum}, {"库存数量", "库存数量", 22, C::Sum}},
                           {}, parent) {}

// The last column starts out as the supplier's name and gives its heading label the name
// QRLabel20, by which Render finds it again.
TghsthmxreportForm::TghsthmxreportForm(QWidget* parent)
    : StatisticsReportForm(QStringLiteral("退货明细表"),
                           {{"单据号", "单据号", 26, C::Count},     {"退货日期", "退货日期", 20, C::Count},
                            {"商品编号", "商品编号", 22, C::Dashes}, {"商品名称", "商品名称", 30, C::Dashes},
                            {"退货单价", "退货单价", 16, C::Dashes}, {"退货数量", "退货数量", 16, C::Sum},
                            {"总金额", "总金额", 20, C::Sum},        {"经办人", "经办人", 16, C::Dashes},
                            {"供货商名称", "供货商名称", 24, C::Dashes, {}, QStringLiteral("QRLabel20")}},
                           {}, parent) {}

// Hides the base Render instead of overriding it, as that one is not virtual and lacks
// partyColumn; a call through the base type would leave the last column as it was.
std::shared_ptr<const report::Document> TghsthmxreportForm::Render(const QString& title, const QString& heading,
                                                                   const QString& partyColumn, const db::Dataset& rows) {
    List.prepare(title, heading, rows);
    // One string serves as heading and field name, so partyColumn must be a field of the rows.
    // Passing 客户名称 turns the supplier column into the customer column.
    QuickRep1.label(QStringLiteral("QRLabel20")).setText(partyColumn);
    // QRDBText9 belongs to the ninth and last column; adding or moving columns in the constructor
    // would make this name point elsewhere.
    QuickRep1.field(QStringLiteral("QRDBText9")).setField(partyColumn);
    return QuickRep1.render();
}

TspxshzreportForm::TspxshzreportForm(QWidget* parent)
    : StatisticsReportForm(QStringLiteral("客户消费汇总表"),
                           {{"商品编号", "商品编号", 20, C::Count}, {"商品名称", "商品名称", 30, C::Count},
                            {"规格型号", "规格型号", 20, C::Dashes}, {"颜色", "颜色", 14, C::Dashes},
                            {"单位", "单位", 12, C::Dashes},         {"销售数量", "销售数量", 18, C::Sum},
                            {"销售总金额", "销售总金额", 24, C::Sum}, {"库存数量", "库存数量", 18, C::Sum},
                            {"客户名称", "客户名称", 34, C::Dashes}},
                           {}, parent) {}

// The unit price closes with dashes, since adding up prices gives no meaningful figure, while
// quantity, amount and profit are summed.
TspxsmxreportForm::TspxsmxreportForm(QWidget* parent)
    : StatisticsReportForm(QStringLiteral("客户消费明细表"),
                           {{"单据号", "单据号", 26, C::Count},     {"销售日期", "销售日期", 20, C::Count},
                            {"商品编号", "商品编号", 20, C::Dashes}, {"商品名称", "商品名称", 28, C::Dashes},
                            {"单价", "单价", 14, C::Dashes},         {"数量", "数量", 14, C::Sum},
                            {"总金额", "总金额", 20, C::Sum},        {"利润", "利润", 18, C::Sum},
                            {"客户名称", "客户名称", 30, C::Dashes}},
                           {}, parent) {}

// The order of the fields matters: 合计金额 and 未付金额 stand at positions 3 and 6 and so are both headed
// 相差金额.
TghscwreportForm::TghscwreportForm(QWidget* parent)
    : StatisticsReportForm(QStringLiteral("供货商财务表"),
                           accountColumns({"供货商名称", "商品进货额", "商品退货额", "合计金额", "我方应付金额", "我方实付金额",
                                           "未付金额"}),
                           accountGroups(QStringLiteral("供货商商品销售情况"), QStringLiteral("供货商财务情况")), parent) {}

// Same layout for customers, with 合计金额 and 未收金额 at the two difference positions.
TkhcwreportForm::TkhcwreportForm(QWidget* parent)
    : StatisticsReportForm(QStringLiteral("客户财务表"),
                           accountColumns({"客户名称", "商品销售额", "商品退货额", "合计金额", "我方应收金额", "我方实收金额",
                                           "未收金额"}),
                           accountGroups(QStringLiteral("客户消费商品情况"), QStringLiteral("客户财务情况")), parent) {}
