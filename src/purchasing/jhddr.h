#pragma once

// 进货单导入: the line import's mode of the purchase receipt. Lines from sheet columns A to H go into the
// receipt's working lines [临时单据]; the amount due becomes the import's total and the amount paid
// follows it.
inline constexpr int kReceiptImportMode = 1;
