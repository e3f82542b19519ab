// Kept apart from the other row sources so that a report over computed rows links without the
// dataset engine.
#include "db/dataset.h"
#include "report/rowsource.h"

namespace report {

int DatasetRows::rowCount() const {
    return ds_.isOpen() ? ds_.recordCount() : 0;
}

int DatasetRows::columnIndex(const QString& name) const {
    return ds_.isOpen() ? ds_.fieldIndex(name) : -1;
}

QVariant DatasetRows::value(int row, int column) const {
    return ds_.value(row, column);
}

}  // namespace report
