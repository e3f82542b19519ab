/*
 * Defines the two printed lists of the salesperson sales statistics, documents and product
 * summary, as column tables for StatisticsListForm. TywyxstjForm::PrintPage passes them the rows
 * and a title that carries the salesperson's name. The third sales page has no form here, as it
 * goes through PrintPurchaseLineList.
 */
#include "statistics/ywyxsreport.h"

using report::Closing;

// 190 mm between the margins; the count spans the two leading columns.
TywyxsdjreportForm::TywyxsdjreportForm(QWidget* parent)
    : StatisticsListForm(QStringLiteral("业务员销售单据表"),
                         {
                             {"单据号", "单据号", 28, Closing::Count},
                             {"开单日期", "开单日期", 20, Closing::Count},
                             {"仓库名称", "仓库名称", 22, Closing::Dashes},
                             {"单据说明", "单据说明", 22, Closing::Dashes},
                             {"应收金额", "应收金额", 22, Closing::Sum},
                             {"实收金额", "实收金额", 22, Closing::Sum},
                             {"业务员", "业务员", 20, Closing::Dashes},
                             {"客户名称", "客户名称", 34, Closing::Dashes},
                         },
                         report::Orientation::Portrait, parent) {}

// Nine columns fill the 190 mm: 20+30+20+12+12+22+26+26+22. The heading 销售金额 reads the dataset
// column 销售总金额, so the two names must not be made equal without changing the query.
TywyxshzreportForm::TywyxshzreportForm(QWidget* parent)
    : StatisticsListForm(QStringLiteral("商品销售汇总表"),
                         {
                             {"商品编号", "商品编号", 20, Closing::Count},
                             {"商品名称", "商品名称", 30, Closing::Count},
                             {"规格型号", "规格型号", 20, Closing::Dashes},
                             {"颜色", "颜色", 12, Closing::Dashes},
                             {"单位", "单位", 12, Closing::Dashes},
                             {"销售数量", "销售数量", 22, Closing::Sum},
                             {"销售金额", "销售总金额", 26, Closing::Sum},
                             {"利润", "利润", 26, Closing::Sum},
                             {"库存数量", "库存数量", 22, Closing::Sum},
                         },
                         report::Orientation::Portrait, parent) {}
