#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {
class Dataset;
}

namespace report {

// The rows a detail band walks, read only at render time. A dataset is seen through its filter and
// order; a walk never moves its current row.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual int columnIndex(const QString& name) const = 0;   // -1 when the rows have no such column
    virtual QVariant value(int row, int column) const = 0;
};

// Rows a window computes itself, for reports that print something other than a dataset.
class MemoryRows : public RowSource {
public:
    explicit MemoryRows(QStringList columns = {}) : columns_(std::move(columns)) {}
    MemoryRows& addRow(std::vector<QVariant> values);
    void clear() { rows_.clear(); }

    int rowCount() const override { return int(rows_.size()); }
    int columnIndex(const QString& name) const override;
    QVariant value(int row, int column) const override;

private:
    QStringList columns_;
    std::vector<std::vector<QVariant>> rows_;
};

// The visible rows of a dataset (a closed dataset has none).
class DatasetRows : public RowSource {
public:
    explicit DatasetRows(const db::Dataset& dataset) : ds_(dataset) {}
    int rowCount() const override;
    int columnIndex(const QString& name) const override;
    QVariant value(int row, int column) const override;

private:
    const db::Dataset& ds_;
};

}  // namespace report
