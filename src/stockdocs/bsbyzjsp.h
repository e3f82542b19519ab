#pragma once
#include "stockdocs/stockdoc.h"
#include "stockdocs/stockpicker.h"

// 增加商品（商品报损）/（商品报溢）: products of one warehouse's stock rows, each confirmed in the line
// dialog and gathered in [临时新增报损单]; "确定" appends them to the window's working lines.
class TbsbyzjspForm : public StockPickerForm {
    Q_OBJECT
public:
    explicit TbsbyzjspForm(QWidget* parent = nullptr);

    // Loss or overflow: decides the captions.
    StockKind Kind = StockKind::Loss;

    // The window's "添加商品" after its warehouse check.
    void OpenForWriteOff(const QString& warehouse, StockKind kind);

protected:
    void ChooseProduct(db::Dataset& list) override;
    void ChangeBufferLine() override;
    void EmptyBuffer() override;
    void HandOver() override;
};

// "商品报损" or "商品报溢".
QString writeOffKindName(StockKind kind);
