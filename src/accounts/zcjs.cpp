/*
 * Passes sign -1 to the shared dialog: 500 typed posts -500.
 */
#include "accounts/zcjs.h"

#include "accounts/assetbook.h"

TzcjsForm::TzcjsForm(QWidget* parent)
    : AssetMoveForm({"zcjsForm", QStringLiteral("资产减少"), QStringLiteral("减少金额："), assetbook::kDecreaseKind, -1}, parent) {}
