#pragma once
#include "accounts/zcmove.h"

// 资产减少: a decrease of the fixed assets, never compared with the total.
class TzcjsForm : public AssetMoveForm {
    Q_OBJECT
public:
    explicit TzcjsForm(QWidget* parent = nullptr);
};
