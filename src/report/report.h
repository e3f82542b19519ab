#pragma once
#include <QHash>
#include <QString>
#include <map>
#include <memory>

#include "report/band.h"
#include "report/font.h"
#include "report/item.h"
#include "report/page.h"
#include "report/paper.h"
#include "report/rowsource.h"

namespace db {
class Dataset;
}

namespace report {

// A banded layout: paper, bands, items known by name, and the rows its detail band walks. A report
// window builds one in its constructor and keeps it; before each preview the window sets its labels,
// points its fields at columns and binds its dataset, then renders:
//
//   QuickRep1.label("QRLabel23").setText(number);
//   QuickRep1.field("QRDBText1").setField("开单日期");
//   QuickRep1.setDataset(dm.ADOQ_jhdmx);
//   ShowReportPreview(QuickRep1.render());
class Report {
public:
    Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    void setPaper(const Paper& p) { paper_ = p; }
    Paper& paper() { return paper_; }
    const Paper& paper() const { return paper_; }

    // The name the preview and the print job carry.
    void setTitle(const QString& t) { title_ = t; }
    const QString& title() const { return title_; }

    // Font of items made from now on.
    void setDefaultFont(const Font& f) { defaultFont_ = f; }
    const Font& defaultFont() const { return defaultFont_; }

    // The band of a kind, made (0 mm high) on first use.
    Band& band(BandKind kind);
    bool hasBand(BandKind kind) const { return bands_.count(kind) != 0; }
    Band& title() { return band(BandKind::Title); }
    Band& pageHeader() { return band(BandKind::PageHeader); }
    Band& columnHeader() { return band(BandKind::ColumnHeader); }
    Band& detail() { return band(BandKind::Detail); }
    Band& summary() { return band(BandKind::Summary); }
    Band& pageFooter() { return band(BandKind::PageFooter); }

    // Items by name; throws report::Error when there is none (or it is of another kind).
    Item& item(const QString& name);
    bool hasItem(const QString& name) const { return byName_.contains(name); }
    Item& label(const QString& name);
    Item& field(const QString& name);
    Item& expression(const QString& name);

    // The rows of the detail band: a dataset's visible rows (its filter and order), read at render
    // time without moving its current row, or rows the window computed. None bound: no detail lines.
    void setDataset(const db::Dataset& dataset);
    void setRows(std::shared_ptr<const RowSource> rows);
    void clearRows() { rows_.reset(); }

    // Lays out every page at once. Throws report::Error when a field names a column the rows lack.
    std::shared_ptr<const Document> render() const;

    // Used by Band.
    void registerItem(Item& item);

private:
    Item& itemOfKind(const QString& name, ItemKind kind, const char* what);

    Paper paper_;
    QString title_;
    Font defaultFont_;
    std::map<BandKind, std::unique_ptr<Band>> bands_;
    QHash<QString, Item*> byName_;
    std::shared_ptr<const RowSource> rows_;
};

}  // namespace report
