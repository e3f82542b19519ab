#pragma once
#include "purchasing/returnlines.h"

// 商品信息 of a customer return: 退货单价 and 数量, with the product's sales to every customer.
class TgkthxgspForm : public ReturnLineDialog {
    Q_OBJECT
public:
    explicit TgkthxgspForm(QWidget* parent = nullptr);
};
