#pragma once
#include "purchasing/returnlines.h"

// 增加商品（采购退货）: the stock rows of the return's shipping warehouse at their last purchase price.
class TcgthzjspForm : public ReturnAddItemsForm {
    Q_OBJECT
public:
    explicit TcgthzjspForm(QWidget* parent = nullptr);
};
