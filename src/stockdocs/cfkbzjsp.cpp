/*
 * Picks products from one warehouse's stock for a split or bundle document. A chosen product goes
 * through the line dialog into a buffer table, where it can still be changed. Confirming hands the
 * buffer over: HandOver appends its rows to the split or bundle working table, as PickerMode says,
 * so OpenForSplitBundle sets that mode before the picker opens.
 */
#include "stockdocs/cfkbzjsp.h"

#include <QHeaderView>
#include <QStyle>

#include "data/korvexsDM.h"
#include "data/money.h"
#include "data/workingtables.h"
#include "stockdocs/cfkbxgsp.h"
#include "ui/datagrid.h"
#include "ui/forms.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

// Columns are found by name, so their order doesn't matter; a negative width hides the column.
void setWidths(ui::DataGrid* grid, const std::vector<std::pair<const char*, int>>& widths) {
    for (const auto& [column, width] : widths) {
        if (width < 0) grid->setColumnHidden(QString::fromUtf8(column));
        else grid->setColumnWidth(QString::fromUtf8(column), width);
    }
}

}  // namespace

TcfkbzjspForm::TcfkbzjspForm(QWidget* parent)
    : StockPickerForm(korvexsDMForm().ADOQ_spqdcbjck, korvexsDMForm().ADOQ_splbcbjck, korvexsDMForm().ADODS_tmpxzdj,
                      parent) {
    setObjectName(QStringLiteral("cfkbzjspForm"));
    setWindowTitle(QStringLiteral("增加商品（拆分捆绑）"));
    setWidths(DBGrid1, {{"商品编号", 60}, {"商品名称", 90}, {"单位", 35}, {"规格", 60}, {"颜色", 35}, {"成本价", 50},
                        {"库存数", 45}});
    setWidths(DBGrid2, {{"商品编号", 60}, {"商品名称", 90}, {"单位", 35}, {"成本价", 50}, {"规格", 60}, {"库存数", 45},
                        {"类别编号", -1}});
    setWidths(DBGrid3, {{"序号", -1}, {"商品名称", 140}, {"单位", 50}, {"规格型号", -1}, {"颜色", -1}, {"单价", 50},
                        {"数量", 50}, {"总金额", 70}, {"商品编号", -1}});
    // The picked lines show whole, 总金额 the last of them, without scrolling sideways: the grid is never
    // narrower than its columns, as wide as their values make them.
    ui::on(DBGrid3->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { FitPickedLines(); });
    ui::on(DBGrid3->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { FitPickedLines(); });
}

void TcfkbzjspForm::FitPickedLines() {
    const QStyle* style = DBGrid3->style();
    // Adds up header, both frame edges, a vertical scroll bar and 2 spare pixels: columns of 360
    // with a frame of 1 and a bar of 16 give 380.
    DBGrid3->setMinimumWidth(DBGrid3->horizontalHeader()->length() + 2 * DBGrid3->frameWidth() +
                             style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGrid3) + 2);
}

void TcfkbzjspForm::OpenForSplitBundle(const QString& warehouse, int pickerMode) {
    PickerMode = pickerMode;
    OpenPicker(warehouse, pickerMode == 2 ? QStringLiteral("增加商品（捆绑商品）") : QStringLiteral("增加商品（拆分商品）"));
}

void TcfkbzjspForm::ChooseProduct(db::Dataset& list) {
    const auto product = ReadLineProduct(list.fieldText(QStringLiteral("商品编号")));
    if (!product) return;
    auto& d = forms::get<TcfkbxgspForm>();
    // Proposes the list's cost price and a quantity of 1; the stock shown is this list's figure,
    // not the product's total.
    d.Fill(*product, FormatGeneral(list.fieldNumber(QStringLiteral("库存数"))), list.fieldNumber(QStringLiteral("成本价")),
           QStringLiteral("1"));
    d.LineMode = kSplitBundleBasketLine;
    d.IsNew = 1;
    d.OldLineAmount = 0;
    ui::showModal(&d);
}

void TcfkbzjspForm::ChangeBufferLine() { ChangeSplitBundleLine(buffer(), kSplitBundleBasketLine); }

void TcfkbzjspForm::EmptyBuffer() { EmptyWorkingTable(korvexsDMForm().mainADOC, WorkingTable::Basket); }

void TcfkbzjspForm::HandOver() {
    if (PickerMode != 1 && PickerMode != 2) return;
    auto& dm = korvexsDMForm();
    const bool split = PickerMode == 1;
    db::Dataset& lines = split ? dm.ADODS_tmpcfd : dm.ADODS_tmpkbd;
    const WorkingTable target = split ? WorkingTable::SplitLines : WorkingTable::BundleLines;
    const QString nameColumn = split ? QStringLiteral("拆分成的商品名称") : QStringLiteral("被捆绑的商品名称");
    // by position the buffer's 商品名称 is the target's name column; serials go on after the lines there
    db::Transaction t(dm.mainADOC);
    // Each row is copied because its name column is renamed before appending. The rows are
    // committed together, so an error on the way commits none of them.
    for (QVariantMap row : ReadWorkingRows(dm.mainADOC, WorkingTable::Basket)) {
        row.insert(nameColumn, row.take(QStringLiteral("商品名称")));
        AppendWorkingRow(dm.mainADOC, target, row);
    }
    t.commit();
    // Reopened after the commit, so that the tab's dataset picks up the appended rows.
    lines.close();
    lines.open();
}
