/*
 * Gathers products from one warehouse's stock in a basket before they join the working lines of a
 * loss or overflow document. Choosing a stock row and changing a basket row both end in the line
 * dialog, which learns from LineMode and IsNew what to write. HandOver then copies the basket into
 * the working lines. Kind is set on opening and serves only the captions here.
 */
#include "stockdocs/bsbyzjsp.h"

#include "data/korvexsDM.h"
#include "data/money.h"
#include "purchasing/cgjhxgsp.h"
#include "stockdocs/bsbyxgsp.h"
#include "ui/datagrid.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

// A negative width hides the column instead of sizing it, as {"类别编号", -1} does.
void setWidths(ui::DataGrid* grid, const std::vector<std::pair<const char*, int>>& widths) {
    for (const auto& [column, width] : widths) {
        if (width < 0) grid->setColumnHidden(QString::fromUtf8(column));
        else grid->setColumnWidth(QString::fromUtf8(column), width);
    }
}

}  // namespace

QString writeOffKindName(StockKind kind) {
    return kind == StockKind::Overflow ? QStringLiteral("商品报溢") : QStringLiteral("商品报损");
}

TbsbyzjspForm::TbsbyzjspForm(QWidget* parent)
    : StockPickerForm(korvexsDMForm().ADOQ_spqdwjck, korvexsDMForm().ADOQ_splbwjck, korvexsDMForm().ADODS_tmpxzbsd,
                      parent) {
    setObjectName(QStringLiteral("bsbyzjspForm"));
    setWindowTitle(QStringLiteral("增加商品（商品报损）"));
    setWidths(DBGrid1, {{"商品编号", 60}, {"商品名称", 100}, {"单位", 50}, {"规格", 60}, {"颜色", 50}, {"库存数", 50}});
    setWidths(DBGrid2, {{"商品编号", 60}, {"商品名称", 90}, {"单位", 40}, {"规格", 50}, {"库存数", 50}, {"类别编号", -1}});
    setWidths(DBGrid3, {{"序号", -1}, {"商品名称", 100}, {"单位", 60}, {"规格型号", -1}, {"颜色", -1}, {"数量", 60},
                        {"备注", 140}, {"商品编号", -1}});
}

void TbsbyzjspForm::OpenForWriteOff(const QString& warehouse, StockKind kind) {
    // ChooseProduct builds its caption from Kind, so it is set before the picker opens.
    Kind = kind;
    OpenPicker(warehouse, QStringLiteral("增加商品（%1）").arg(writeOffKindName(kind)));
}

void TbsbyzjspForm::ChooseProduct(db::Dataset& list) {
    const auto product = ReadLineProduct(list.fieldText(QStringLiteral("商品编号")));
    if (!product) return;
    auto& d = forms::get<TbsbyxgspForm>();
    // The stock label takes the 库存数 of the chosen row; quantity and remark start empty for a new
    // line.
    d.Fill(*product, FormatGeneral(list.field(QStringLiteral("库存数")).toDouble()), QString(), QString());
    d.LineMode = kPickedWriteOffLine;
    d.IsNew = true;
    d.setWindowTitle(QStringLiteral("商品信息（%1）").arg(writeOffKindName(Kind)));
    ui::showModal(&d);
}

void TbsbyzjspForm::ChangeBufferLine() {
    db::Dataset& lines = buffer();
    const auto product = ReadLineProduct(lines.fieldText(QStringLiteral("商品编号")));
    if (!product) return;
    auto& d = forms::get<TbsbyxgspForm>();
    // The stock label here is the product's totalStock, so it can differ from the row figure seen
    // when the line was picked.
    d.Fill(*product, FormatGeneral(product->totalStock), FormatGeneral(lines.field(QStringLiteral("数量")).toDouble()),
           lines.fieldText(QStringLiteral("备注")));
    d.LineMode = kPickedWriteOffLine;
    d.IsNew = false;
    d.setWindowTitle(QStringLiteral("修改商品信息"));
    ui::showModal(&d);
}

void TbsbyzjspForm::EmptyBuffer() { EmptyWorkingTable(korvexsDMForm().mainADOC, WorkingTable::LossGainBasket); }

void TbsbyzjspForm::HandOver() {
    auto& dm = korvexsDMForm();
    // The copy goes through the connection, not the dataset, so ADODS_tmpbsd is reopened
    // afterwards to read the new lines.
    CopyBasketIntoLines(dm.mainADOC, WorkingTable::LossGainBasket, WorkingTable::LossGainLines);
    dm.ADODS_tmpbsd.close();
    dm.ADODS_tmpbsd.open();
}
