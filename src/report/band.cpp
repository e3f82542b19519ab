/*
 * Builds the items of one band. The typed add methods go through a common add, which creates the
 * item with the report's default font, registers its name and only then stores it; the caller sets
 * the content through the returned reference.
 */
#include "report/band.h"

#include "report/report.h"

namespace report {

Band::Band(Report& report, BandKind kind) : report_(report), kind_(kind) {}

Band& Band::setHeight(double mm) {
    height_ = mm;
    return *this;
}

Item& Band::add(ItemKind kind, const QString& name, const QRectF& rectMm) {
    auto item = std::make_unique<Item>(kind, name, rectMm, report_.defaultFont());
    // The item lives on the heap, so this reference stays valid when items_ grows.
    Item& ref = *item;
    report_.registerItem(ref);   // throws on a name already used: before the band owns it
    items_.push_back(std::move(item));
    return ref;
}

Item& Band::addLabel(const QString& name, const QRectF& rectMm, const QString& text) {
    return add(ItemKind::Label, name, rectMm).setText(text);
}

Item& Band::addField(const QString& name, const QRectF& rectMm, const QString& column) {
    return add(ItemKind::Field, name, rectMm).setField(column);
}

Item& Band::addExpression(const QString& name, const QRectF& rectMm, const QString& expression) {
    const Expression parsed = Expression::parse(expression);   // a bad text adds nothing
    (void)parsed;
    return add(ItemKind::Expression, name, rectMm).setExpression(expression);
}

Item& Band::addLine(const QString& name, const QLineF& lineMm, LineStyle style) {
    // The end points become opposite corners: (10,5) to (60,5) gives a rectangle 50 wide and 0
    // high.
    return add(ItemKind::Line, name, QRectF(lineMm.p1(), lineMm.p2())).setLineStyle(style);
}

Item& Band::addBox(const QString& name, const QRectF& rectMm) {
    return add(ItemKind::Box, name, rectMm);
}

Item& Band::addPicture(const QString& name, const QRectF& rectMm, const QImage& image) {
    return add(ItemKind::Picture, name, rectMm).setPicture(image);
}

Item& Band::addCell(const QString& name, const QRectF& rectMm, const QString& text) {
    return addLabel(name, rectMm, text).setFrame(AllSides).setAlignment(Qt::AlignCenter);
}

}  // namespace report
