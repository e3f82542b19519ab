#pragma once
#include "purchasing/returnlines.h"

// 商品信息 of a purchase return: 单价 and 数量, with the product's purchase history.
class TcgthxgspForm : public ReturnLineDialog {
    Q_OBJECT
public:
    explicit TcgthxgspForm(QWidget* parent = nullptr);
};
