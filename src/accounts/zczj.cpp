/*
 * Passes sign +1 to the shared dialog: 500 typed posts 500.
 */
#include "accounts/zczj.h"

#include "accounts/assetbook.h"

TzczjForm::TzczjForm(QWidget* parent)
    : AssetMoveForm({"zczjForm", QStringLiteral("资产增加"), QStringLiteral("增加金额："), assetbook::kIncreaseKind, 1}, parent) {}
