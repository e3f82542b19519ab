/*
 * Owns a report's bands, indexes their named items and passes everything to layOut. Bands are made
 * on demand and items enter the index through registerItem, so a lookup by name works only after
 * the item was added.
 */
#include "report/report.h"

#include "report/error.h"
#include "report/layout.h"

namespace report {

Report::Report() = default;

Band& Report::band(BandKind kind) {
    auto& slot = bands_[kind];
    if (!slot) slot = std::make_unique<Band>(*this, kind);
    return *slot;
}

// Unnamed items are left out of the index, so any number of them may exist; a second item with the
// same name throws.
void Report::registerItem(Item& item) {
    if (item.name().isEmpty()) return;
    if (byName_.contains(item.name())) throw Error(QStringLiteral("报表项目重名：") + item.name());
    byName_.insert(item.name(), &item);
}

Item& Report::item(const QString& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) throw Error(QStringLiteral("报表项目不存在：") + name);
    return **it;
}

Item& Report::itemOfKind(const QString& name, ItemKind kind, const char* what) {
    Item& i = item(name);
    if (i.kind() != kind) throw Error(name + QStringLiteral(" 不是") + QString::fromUtf8(what));
    return i;
}

Item& Report::label(const QString& name) { return itemOfKind(name, ItemKind::Label, "标签"); }
Item& Report::field(const QString& name) { return itemOfKind(name, ItemKind::Field, "数据字段"); }
Item& Report::expression(const QString& name) { return itemOfKind(name, ItemKind::Expression, "表达式"); }

// DatasetRows keeps a reference, so the dataset must outlive every later render() until other rows
// are bound or clearRows() is called.
void Report::setDataset(const db::Dataset& dataset) {
    rows_ = std::make_shared<DatasetRows>(dataset);
}

void Report::setRows(std::shared_ptr<const RowSource> rows) {
    rows_ = std::move(rows);
}

std::shared_ptr<const Document> Report::render() const {
    std::map<BandKind, const Band*> bands;
    for (const auto& [kind, band] : bands_) bands[kind] = band.get();
    return layOut(paper_, title_, bands, rows_.get());
}

}  // namespace report
