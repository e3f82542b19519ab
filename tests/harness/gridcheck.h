#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QWidget>

#include "db/dataset.h"
#include "ui/datagrid.h"

namespace harness {

// Every document number the grid shows is whole: its column is at least as wide as the number's text.
// With KORVEXS_GRID_PICTURES set to a folder, the grid's window is saved there too, for a look by eye.
inline void expectDocumentNumbersWhole(const ui::DataGrid& grid) {
    db::Dataset* ds = grid.dataset();
    ASSERT_TRUE(ds && ds->isOpen());
    const QFontMetrics fm = grid.fontMetrics();
    const QStringList names = ds->fieldNames();
    bool any = false;
    for (int c = 0; c < int(names.size()); ++c) {
        if (!ui::DataGrid::holdsDocumentNumber(names[c]) || grid.isColumnHidden(c)) continue;
        for (int r = 0; r < grid.datasetModel()->rowCount(); ++r) {
            const QString text = grid.datasetModel()->displayText(r, c);
            EXPECT_GE(grid.columnWidth(c), fm.horizontalAdvance(text) + 4)
                << grid.objectName().toStdString() << " " << names[c].toStdString() << " " << text.toStdString();
            any = true;
        }
    }
    EXPECT_TRUE(any) << grid.objectName().toStdString() << " shows no document number";
    const QString folder = qEnvironmentVariable("KORVEXS_GRID_PICTURES");
    if (!folder.isEmpty()) {
        QWidget* window = grid.window();
        QCoreApplication::processEvents();
        window->grab().save(folder + "/" + window->metaObject()->className() + "-" + grid.objectName() + ".png");
    }
}

}  // namespace harness
