#pragma once
#include "app/importmodes.h"

// 销售单导入: the line import's mode of the sales window. Sheet columns A to I (商品编号, 商品名称, 单位,
// 规格型号, 颜色, 单价, 折扣率, 数量, 总金额) become the working lines [临时销售单]; the amount due becomes
// the import's total and the amount received follows it.
lineimport::Mode SaleImportMode();
