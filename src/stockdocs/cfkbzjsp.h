#pragma once
#include "stockdocs/stockpicker.h"

// 增加商品（拆分商品）/（捆绑商品）: products of one warehouse's stock rows with their 成本价, each
// confirmed with price and quantity in the line dialog and gathered in [临时新增单据]; "确定" appends them
// to the split (PickerMode 1) or bundle (PickerMode 2) working lines.
class TcfkbzjspForm : public StockPickerForm {
    Q_OBJECT
public:
    explicit TcfkbzjspForm(QWidget* parent = nullptr);

    int PickerMode = 0;   // 1 split, 2 bundle; 0: "确定" hands nothing over

    // The tab's "添加商品" after its warehouse check.
    void OpenForSplitBundle(const QString& warehouse, int pickerMode);
    // The picked lines' grid as wide as its shown columns.
    void FitPickedLines();

protected:
    void ChooseProduct(db::Dataset& list) override;
    void ChangeBufferLine() override;
    void EmptyBuffer() override;
    void HandOver() override;
};
