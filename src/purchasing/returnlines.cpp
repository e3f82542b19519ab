/*
 * Carries a return's lines from the add-items basket to its working lines and keeps the return
 * window's amounts in step. Basket lines leave those amounts alone until TransferBasket reports
 * their sum once, while a change to a working line reports its difference at once. showLine sets
 * the dialog's mode, which writeLine later uses to choose the table.
 */
#include "purchasing/returnlines.h"

#include "data/money.h"
#include "purchasing/returnwindow.h"
#include "ui/seams.h"

ReturnLineDialog::ReturnLineDialog(const LineDialogSetup& setup, ReturnWindow& (*window)(), QWidget* parent)
    : LineDialog(setup, parent), window_(window) {}

void ReturnLineDialog::writeLine(const Values& v) {
    auto& dm = korvexsDMForm();
    switch (LineMode) {
    case kReturnBasketLine: writeWorkingRow(dm.ADODS_tmpxzdj, v); break;
    case kReturnWorkingLine: {
        auto& lines = dm.ADODS_tmpdj;
        if (!lines.isOpen() || lines.isEmpty()) return;
        IsNew = 0;   // this mode only changes the current line, whatever it was told
        writeWorkingRow(lines, v);
        // The opener must have set OldLineAmount: a line going from 50 to 80 reports 30.
        window_().LinesChanged(MoneySub(v.amount, OldLineAmount));
        break;
    }
    default: break;
    }
}

ReturnAddItemsForm::ReturnAddItemsForm(const AddItemsSetup& setup, ReturnWindow& (*window)(),
                                       LineDialog& (*lineDialog)(), QWidget* parent)
    : AddItemsForm(setup, parent), window_(window), lineDialog_(lineDialog) {}

void ReturnAddItemsForm::OpenForWarehouse(const QString& warehouse) { OpenAddItems(0, warehouse.trimmed()); }

void ReturnAddItemsForm::showLine(const LineProduct& product, const QString& stockText, double price,
                                  const QString& quantity, int isNew, bool history) {
    LineDialog& d = lineDialog_();
    d.Fill(product, stockText, price, quantity);
    d.ShowHistory(history);
    d.OldLineAmount = 0;
    // Mode and IsNew are set before the modal call because writeLine runs while the dialog is
    // open.
    d.LineMode = kReturnBasketLine;
    d.IsNew = isNew;
    ui::showModal(&d);
}

void ReturnAddItemsForm::ChooseLine(const LineProduct& product, double stock, double price) {
    // A newly chosen product starts at quantity 1 and is appended; ChangeBasketLine passes 0 to
    // change the existing line.
    showLine(product, FormatGeneral(stock), price, QStringLiteral("1"), 1, true);
}

void ReturnAddItemsForm::ChangeBasketLine(const LineProduct& product) {
    auto& b = basket();
    showLine(product, FormatGeneral(product.totalStock), b.field(QStringLiteral("单价")).toDouble(),
             FormatGeneral(b.field(QStringLiteral("数量")).toDouble()), 0, false);
}

void ReturnAddItemsForm::TransferBasket(const std::vector<WorkingLine>& lines) {
    auto& dm = korvexsDMForm();
    double sum = 0;
    // after the return's own lines, the basket's serials going on from theirs
    CopyBasketIntoLines(dm.mainADOC, WorkingTable::Basket, WorkingTable::Lines);
    for (const WorkingLine& l : lines) sum = MoneyAdd(sum, l.amount);
    // The copy ran through the connection, so the dataset is read again before the window is told.
    dm.ADODS_tmpdj.close();
    dm.ADODS_tmpdj.open();
    window_().LinesChanged(sum);
}
