/*
 * Defines the two printouts of the performance page, the table of salespersons and the customers
 * of one of them. Both give their columns to StatisticsListForm; the first then reworks the
 * finished column header into two rows with group titles.
 */
#include "statistics/ywyyjreport.h"

#include "report/band.h"
#include "report/item.h"

using report::Closing;

namespace {

// In millimetres: one name column and six amounts make 34 + 6 × 26 = 190, the portrait width.
constexpr double kName = 34, kAmount = 26, kRow = 6;

}  // namespace

TywyyjreportForm::TywyyjreportForm(QWidget* parent)
    : StatisticsListForm(QStringLiteral("业务员业绩统计"),
                         {
                             {"业务员名称", "业务员名称", kName, Closing::Count},
                             {"销售金额", "销售金额", kAmount, Closing::Sum},
                             {"退货金额", "退货金额", kAmount, Closing::Sum},
                             {"合计金额", "合计金额", kAmount, Closing::Sum},
                             {"已回收金额", "已回收金额", kAmount, Closing::Sum},
                             {"未回收金额", "未回收金额", kAmount, Closing::Sum},
                             {"提成金额", "提成金额", kAmount, Closing::Sum},
                         },
                         report::Orientation::Portrait, parent) {
    // the one-row heading becomes two: the name spans both, the figures move under their groups
    report::Band& head = QuickRep1.columnHeader();
    head.setHeight(2 * kRow);
    // This loop has to come before the addCell calls, or it would push the group titles down into
    // the lower row as well.
    for (const auto& item : head.items()) {
        const QRectF r = item->rect();
        // The first column is known by its left edge at 0, with 1 mm of tolerance, and becomes 12
        // mm high. 销售金额 at x = 34 moves to y = 6 and stays 6 mm high.
        item->setRect(r.x() < 1 ? QRectF(r.x(), 0, r.width(), 2 * kRow) : QRectF(r.x(), kRow, r.width(), kRow));
    }
    // The group titles follow the column edges: 34 to 112 over three amounts, 112 to 164 over two,
    // 164 to 190 over the last. Reordering the columns means moving these too.
    head.addCell(QStringLiteral("QRLabel21"), {kName, 0, 3 * kAmount, kRow}, QStringLiteral("销售商品往来金额"));
    head.addCell(QStringLiteral("QRLabel22"), {kName + 3 * kAmount, 0, 2 * kAmount, kRow}, QStringLiteral("结帐金额"));
    head.addCell(QStringLiteral("QRLabel23"), {kName + 5 * kAmount, 0, kAmount, kRow}, QStringLiteral("业务员提成"));
}

// The widths are 70 + 3 × 40 = 190. The salesperson's name is not a column; it comes in the title
// given to Print.
TywyyjmxreportForm::TywyyjmxreportForm(QWidget* parent)
    : StatisticsListForm(QStringLiteral("业务员业绩明细"),
                         {
                             {"客户名称", "客户名称", 70, Closing::Count},
                             {"销售合计金额", "销售合计金额", 40, Closing::Sum},
                             {"已回收金额", "已回收金额", 40, Closing::Sum},
                             {"未回收金额", "未回收金额", 40, Closing::Sum},
                         },
                         report::Orientation::Portrait, parent) {}
