#pragma once
#include "accounts/zcmove.h"

// 资产增加: an increase of the fixed assets.
class TzczjForm : public AssetMoveForm {
    Q_OBJECT
public:
    explicit TzczjForm(QWidget* parent = nullptr);
};
