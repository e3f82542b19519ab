#pragma once
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

#include "report/item.h"

namespace report {

class Report;

enum class BandKind {
    Title,          // once, at the top of the first page
    PageHeader,     // top of every page
    ColumnHeader,   // under the title or page header, on every page
    Detail,         // once per row of the bound data
    Summary,        // once, after the last row
    PageFooter,     // bottom of every page
};

// A strip across the page holding items placed in millimetres from its top left corner. Items are
// made through the band so that the report knows them by name.
class Band {
public:
    Band(Report& report, BandKind kind);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return kind_; }
    double height() const { return height_; }
    Band& setHeight(double mm);

    // An empty name leaves the item anonymous (fixed captions nobody changes).
    Item& addLabel(const QString& name, const QRectF& rectMm, const QString& text = {});
    Item& addField(const QString& name, const QRectF& rectMm, const QString& column);
    Item& addExpression(const QString& name, const QRectF& rectMm, const QString& expression);
    Item& addLine(const QString& name, const QLineF& lineMm, LineStyle style = LineStyle::Single);
    Item& addBox(const QString& name, const QRectF& rectMm);
    Item& addPicture(const QString& name, const QRectF& rectMm, const QImage& image);
    // A ruled cell: a label with every side drawn, its text centred.
    Item& addCell(const QString& name, const QRectF& rectMm, const QString& text = {});

    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }

private:
    Item& add(ItemKind kind, const QString& name, const QRectF& rectMm);

    Report& report_;
    BandKind kind_;
    double height_ = 0;
    std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace report
