/*
 * Edits operators and their rights in two grids bound to datasets of the shared data module.
 * Choosing an operator on the left reopens the rights dataset for that name; clicks on the right
 * collect in that dataset's batch. Since reopening or closing replaces what the batch belongs to,
 * WritePendingRights runs before an operator change, a delete and the closing of the window. Both
 * datasets are open only while the window is in use: OpenCzsz opens them and done() closes them.
 */
#include "app/czsz.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/checkright.h"
#include "app/gzrysingle.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "ui/datagrid.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

// Opens the rights dataset of nobody, so the grid starts empty.
const QString kNobody = QStringLiteral("XXXYYYZZZ");
// Used for the grid's box column, the click test and the toggle, so it must match the dataset's
// field name.
const QString kRightColumn = QStringLiteral("操作权限");

}  // namespace

// Only binds the grids to their datasets and opens neither; OpenCzsz does that before each
// showing.
TczszForm::TczszForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("czszForm"));
    setWindowTitle(QStringLiteral("操作人员权限设置"));
    setModal(true);
    auto& dm = korvexsDMForm();

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataset(&dm.ADODS_gzry);
    DBGrid1->setTitlesCentred(true);
    DBGrid1->setColumnWidth(QStringLiteral("操作人员"), 80);
    BitBtn1 = ui::namedButton(QStringLiteral("增加"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn2"), this);

    DBGrid2 = new ui::DataGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataset(&dm.ADOQ_czqx);
    DBGrid2->setTitlesCentred(true);
    DBGrid2->setColumnHidden(QStringLiteral("操作人员"));
    DBGrid2->setColumnWidth(QStringLiteral("系统功能类别"), 122);
    DBGrid2->setColumnWidth(QStringLiteral("系统功能名称"), 150);
    DBGrid2->setColumnWidth(kRightColumn, 80);
    DBGrid2->setCheckColumn(kRightColumn);   // drawn as a box; only our click handler changes it

    auto* left = new QVBoxLayout;
    left->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(DBGrid2, 1);
    DBGrid1->setFixedWidth(140);
    setFixedSize(560, 440);

    ui::on(DBGrid1, &ui::DataGrid::cellClicked, this, [this](int row, int) { DBGrid1CellClick(row); });
    ui::on(DBGrid2, &ui::DataGrid::cellClicked, this, &TczszForm::DBGrid2CellClick);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TczszForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TczszForm::BitBtn2Click);
}

// Closes first so that open() reads the table afresh. A db::Error goes to the caller, which must
// also restore the row it wants.
void TczszForm::OpenOperators() {
    auto& ds = korvexsDMForm().ADODS_gzry;
    ds.close();
    ds.open();
}

// Closes the dataset to change its parameter, so pending toggles must be written before this is
// called.
void TczszForm::OpenRightsOf(const QString& operatorName) {
    auto& ds = korvexsDMForm().ADOQ_czqx;
    ds.close();
    ds.param(QStringLiteral("czry"), operatorName).open();
}

// A click must not let a read error out: it is shown, and the rights grid is left closed (empty) rather
// than showing another operator's rights under this one's name.
void TczszForm::ShowRightsOf(const QString& operatorName) {
    try {
        OpenRightsOf(operatorName);
    } catch (const db::Error& e) {
        korvexsDMForm().ADOQ_czqx.close();
        ui::error(e.text());
    }
}

// A closed dataset or an empty batch counts as success. On false, the click handlers stop where
// they are, while done() discards the batch.
bool TczszForm::WritePendingRights() {
    auto& ds = korvexsDMForm().ADOQ_czqx;
    if (!ds.isOpen() || !ds.hasPendingUpdates()) return true;
    try {
        ds.applyUpdates();
        return true;
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
}

void TczszForm::DBGrid1CellClick(int row) {
    auto& ops = korvexsDMForm().ADODS_gzry;
    if (!ops.isOpen() || ops.isEmpty()) return;
    if (!WritePendingRights()) return;   // stay on the operator whose toggles are not written yet
    // The row moves only after the write succeeded, because the name read next comes from the
    // current row.
    ops.setCurrentRow(row);
    ShowRightsOf(ops.fieldText(QStringLiteral("操作人员")));
}

void TczszForm::DBGrid2CellClick(int row, int column) {
    auto& ds = korvexsDMForm().ADOQ_czqx;
    if (!ds.isOpen() || ds.isEmpty()) return;
    // The grid's column number is compared with the field's index, so the grid has to keep the
    // dataset's field order.
    if (column != ds.fieldIndex(kRightColumn)) return;
    ds.setCurrentRow(row);
    ds.edit();
    // 0 becomes 1, and any nonzero value becomes 0, matching the nonzero test in HasRight.
    ds.setField(kRightColumn, ds.field(kRightColumn).toInt() != 0 ? 0 : 1);
    ds.post();   // into the batch, not yet to the database
}

void TczszForm::BitBtn1Click() {
    // The entry window is reused, so the last operator's input is emptied before it is shown.
    auto& f = forms::get<TgzrysingleForm>();
    f.Edit1->clear();
    f.Edit2->clear();
    f.Edit3->clear();
    f.Edit1->setFocus();
    ui::showModal(&f);
}

void TczszForm::BitBtn2Click() {
    auto& dm = korvexsDMForm();
    auto& ops = dm.ADODS_gzry;
    if (!ops.isOpen() || ops.isEmpty()) return;
    if (ui::messageBox(QStringLiteral("确定删除该操作人员吗？"), ui::Icon::Question, ui::Buttons::OkCancel,
                       QStringLiteral("删除")) != ui::Answer::Ok)
        return;
    // Written before the delete, because the rights dataset is reopened further down. A refused
    // write stops the delete.
    if (!WritePendingRights()) return;
    // Remembered now, since reopening the list loses the position.
    const int row = ops.currentRow();
    try {
        app::DeleteOperator(ops.fieldText(QStringLiteral("操作人员")));
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // A separate try, because the delete has already succeeded here and only the rereading can
    // fail.
    try {
        OpenOperators();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // Keeps the selection near the deleted row. Deleting row 4 of 5 leaves 4 records, so min(4, 3)
    // selects row 3; deleting row 1 selects the operator that moved up into it. An empty list is
    // skipped, as the minimum would be -1.
    if (!ops.isEmpty()) ops.setCurrentRow(std::min(row, ops.recordCount() - 1));
    ShowRightsOf(ops.isEmpty() ? kNobody : ops.fieldText(QStringLiteral("操作人员")));
}

// QDialog sends accept(), reject() and the close box through done(), so this one override covers
// each way of closing.
void TczszForm::done(int result) {
    auto& dm = korvexsDMForm();
    // A failure is shown; the toggles it could not write are then given up, as the window goes.
    if (!WritePendingRights()) dm.ADOQ_czqx.cancelUpdates();
    dm.ADOQ_czqx.close();
    dm.ADODS_gzry.close();
    QDialog::done(result);
}

void OpenCzsz() {
    auto& f = forms::get<TczszForm>();
    auto& dm = korvexsDMForm();
    try {
        f.OpenOperators();
        // The rights are opened for the list's current row, so both grids agree from the start. An
        // error in either read keeps the window from showing.
        f.OpenRightsOf(dm.ADODS_gzry.isEmpty() ? kNobody : dm.ADODS_gzry.fieldText(QStringLiteral("操作人员")));
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    ui::showModal(&f);
}
