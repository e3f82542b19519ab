#pragma once
#include "app/importmodes.h"

// 进货单导入: the line import's mode of the purchase receipt. Sheet columns A to H become the receipt's
// working lines [临时单据]; the amount due becomes the import's total and the amount paid follows it.
lineimport::Mode ReceiptImportMode();
