/*
 * Stores what a layout sets on an item and hands it back to the layout code; nothing is measured
 * or drawn here. Setters overwrite one property, and a few adjust a second one with it.
 */
#include "report/item.h"

namespace report {

Item::Item(ItemKind kind, QString name, QRectF rectMm, Font font)
    : kind_(kind), name_(std::move(name)), rect_(rectMm), font_(std::move(font)) {
    if (kind_ == ItemKind::Box) frame_ = AllSides;
}

Item& Item::setRect(const QRectF& r) { rect_ = r; return *this; }
Item& Item::setText(const QString& t) { text_ = t; return *this; }
Item& Item::setField(const QString& c) { field_ = c; return *this; }
Item& Item::setExpression(const QString& e) { expr_ = Expression::parse(e); return *this; }
Item& Item::setFormat(const QString& p) { format_ = p; return *this; }
Item& Item::setFont(const Font& f) { font_ = f; return *this; }
Item& Item::setFontSize(double points) { font_.pointSize = points; return *this; }
Item& Item::setBold(bool on) { font_.bold = on; return *this; }
Item& Item::setAlignment(Qt::Alignment a) {
    // An alignment without a vertical part, such as AlignRight alone, is centred vertically.
    if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignVCenter;
    align_ = a;
    return *this;
}
Item& Item::setWordWrap(bool on) { wordWrap_ = on; return *this; }
Item& Item::setVertical(bool on) { vertical_ = on; return *this; }
Item& Item::setAutoSize(bool on) { autoSize_ = on; return *this; }
Item& Item::setFrame(int sides, double widthMm) { frame_ = sides; frameWidth_ = widthMm; return *this; }
// The rectangle keeps the end points in order, so a rising line has a negative height and line()
// still returns it the same way round.
Item& Item::setLine(const QLineF& l) { rect_ = QRectF(l.p1(), l.p2()); return *this; }
QLineF Item::line() const { return QLineF(rect_.topLeft(), rect_.bottomRight()); }
Item& Item::setLineStyle(LineStyle s) { lineStyle_ = s; return *this; }
// Box sides are drawn with the frame width, so both widths change together here.
Item& Item::setLineWidth(double mm) { lineWidth_ = mm; frameWidth_ = mm; return *this; }
Item& Item::setPicture(const QImage& image) { picture_ = image; return *this; }
Item& Item::setVisible(bool on) { visible_ = on; return *this; }

}  // namespace report
