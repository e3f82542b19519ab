#include "ui/windowparts.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/datagrid.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"

namespace ui {

void setColumnWidths(DataGrid* grid, std::initializer_list<int> widths, int from) {
    int column = from;
    for (int w : widths) grid->setColumnWidth(column++, w);
}

bool refuse(QWidget* field, const QString& text) {
    ui::error(text);
    if (field) field->setFocus();
    return false;
}

QHBoxLayout* okCancelRow(QPushButton* ok, QPushButton* cancel) { return buttonRow({stretch, ok, cancel}); }

}  // namespace ui
