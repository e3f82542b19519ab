/*
 * Holds computed rows in memory and finds columns by name, ignoring case.
 */
#include "report/rowsource.h"

namespace report {

// A short row is padded with invalid QVariants and a long one cut to the column count.
MemoryRows& MemoryRows::addRow(std::vector<QVariant> values) {
    values.resize(size_t(columns_.size()));
    rows_.push_back(std::move(values));
    return *this;
}

int MemoryRows::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant MemoryRows::value(int row, int column) const {
    return rows_.at(size_t(row)).at(size_t(column));
}

}  // namespace report
