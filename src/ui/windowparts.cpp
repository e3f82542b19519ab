/*
 * Builds and configures common window parts, and reports a failed check in a single call.
 */
#include "ui/windowparts.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/datagrid.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"

namespace ui {

DataGrid* documentGrid(QWidget* parent, const char* name) {
    auto* g = named(new DataGrid(parent), name);
    g->setRowSelect(true);
    g->setTitlesCentred(true);
    return g;
}

// With widths {40, 60} and from = 2, column 2 becomes 40 wide and column 3 becomes 60.
void setColumnWidths(DataGrid* grid, std::initializer_list<int> widths, int from) {
    int column = from;
    for (int w : widths) grid->setColumnWidth(column++, w);
}

// The message comes first, then the focus; a null field skips only the focus step.
bool refuse(QWidget* field, const QString& text) {
    ui::error(text);
    if (field) field->setFocus();
    return false;
}

QHBoxLayout* okCancelRow(QPushButton* ok, QPushButton* cancel) { return buttonRow({stretch, ok, cancel}); }

}  // namespace ui
