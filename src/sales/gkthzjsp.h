#pragma once
#include "purchasing/returnlines.h"

// 增加商品（销售退货）: the stock rows of the return's receiving warehouse at the preset sale price.
class TgkthzjspForm : public ReturnAddItemsForm {
    Q_OBJECT
public:
    explicit TgkthzjspForm(QWidget* parent = nullptr);
};
