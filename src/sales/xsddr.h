#pragma once

namespace lineimport {
struct Mode;
}

// 销售单导入: the line import's mode of the sales window. Lines from sheet columns A to I (商品编号,
// 商品名称, 单位, 规格型号, 颜色, 单价, 折扣率, 数量, 总金额) go into its working lines [临时销售单]; the
// amount due becomes the import's total and the amount received follows it.
inline constexpr int kSaleImportMode = 2;

lineimport::Mode SaleImportMode();
