/*
 * Defines three printed lists for the salesperson purchase statistics as column tables handed to
 * StatisticsListForm, which does the printing. An entry gives the heading, the dataset column, the
 * width in millimetres and what the closing line shows there. Where the two names differ, as with
 * 单据号 and 单号, the second has to match the column the query returns. TywycgtjForm::PrintPage picks
 * the form that fits the page.
 */
#include "statistics/ywycgreport.h"

using report::Closing;

// 190 mm between the margins in portrait, 277 in landscape; the count spans the two leading columns.
TywycgdjreportForm::TywycgdjreportForm(QWidget* parent)
    : StatisticsListForm(QStringLiteral("业务员采购单据表"),
                         {
                             {"开单日期", "开单日期", 20, Closing::Count},
                             {"业务员", "业务员", 18, Closing::Count},
                             {"业务类型", "业务类型", 20, Closing::Dashes},
                             {"单据号", "单号", 28, Closing::Dashes},
                             {"应付金额", "应付金额", 24, Closing::Sum},
                             {"实付金额", "实付金额", 24, Closing::Sum},
                             {"仓库名称", "仓库", 22, Closing::Dashes},
                             {"供货商", "供货商", 34, Closing::Dashes},
                         },
                         report::Orientation::Portrait, parent) {}

// The widths 22+34+22+14+14+22+28+34 fill the 190 mm exactly, so a wider column has to take its
// space from another.
TywycghzreportForm::TywycghzreportForm(QWidget* parent)
    : StatisticsListForm(QStringLiteral("业务员采购汇总表"),
                         {
                             {"商品编号", "商品编号", 22, Closing::Count},
                             {"商品名称", "商品名称", 34, Closing::Count},
                             {"规格型号", "规格型号", 22, Closing::Dashes},
                             {"颜色", "颜色", 14, Closing::Dashes},
                             {"单位", "单位", 14, Closing::Dashes},
                             {"数量", "数量", 22, Closing::Sum},
                             {"总金额", "总金额", 28, Closing::Sum},
                             {"供货商名称", "供货商名称", 34, Closing::Dashes},
                         },
                         report::Orientation::Portrait, parent) {}

// Thirteen columns need the landscape sheet: their widths add up to 277. 单价 closes with None
// because a sum of unit prices would mean nothing, while 数量 and 总金额 are added up.
TywycgmxreportForm::TywycgmxreportForm(QWidget* parent)
    : StatisticsListForm(QStringLiteral("业务员采购商品明细表"),
                         {
                             {"单据号", "单号", 28, Closing::Count},
                             {"日期", "日期", 20, Closing::Count},
                             {"供货商", "供货商", 30, Closing::Dashes},
                             {"商品编号", "商品编号", 20, Closing::Dashes},
                             {"商品名称", "商品名称", 30, Closing::Dashes},
                             {"仓库名称", "仓库", 20, Closing::Dashes},
                             {"单位", "单位", 12, Closing::Dashes},
                             {"规格型号", "规格", 20, Closing::Dashes},
                             {"颜色", "颜色", 12, Closing::Dashes},
                             {"单价", "单价", 18, Closing::None},
                             {"数量", "数量", 20, Closing::Sum},
                             {"总金额", "总金额", 28, Closing::Sum},
                             {"经办人", "经办人", 19, Closing::Dashes},
                         },
                         report::Orientation::Landscape, parent) {}
