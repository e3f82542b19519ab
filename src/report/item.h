#pragma once
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <optional>

#include "report/expression.h"
#include "report/font.h"

namespace report {

enum class ItemKind { Label, Field, Expression, Line, Box, Picture };
enum class LineStyle { Single, Double, Dotted, Dashed };

// Sides of a ruled cell.
enum Side : int { NoSide = 0, LeftSide = 1, TopSide = 2, RightSide = 4, BottomSide = 8, AllSides = 15 };

// One thing placed on a band, in millimetres from the band's top left corner. A label prints the text
// its window sets, a field the value of a column of the current row, an expression a sum or a count;
// lines, boxes and pictures are drawn as given. Setters return the item so a layout reads in one line.
class Item {
public:
    Item(ItemKind kind, QString name, QRectF rectMm, Font font);

    ItemKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    const QRectF& rect() const { return rect_; }
    Item& setRect(const QRectF& rectMm);

    // Label text.
    Item& setText(const QString& text);
    const QString& text() const { return text_; }
    // The column a field prints; a window may point it at another column before rendering.
    Item& setField(const QString& column);
    const QString& field() const { return field_; }
    // "sum([总金额])" or "count"; throws report::Error on a text it cannot read.
    Item& setExpression(const QString& expression);
    const Expression& expression() const { return expr_; }
    // Number picture for fields and expressions ("0.00"); empty prints the plain value.
    Item& setFormat(const QString& picture);
    const QString& format() const { return format_; }

    Item& setFont(const Font& f);
    Item& setFontSize(double points);
    Item& setBold(bool on = true);
    const Font& font() const { return font_; }
    Item& setAlignment(Qt::Alignment a);
    Qt::Alignment alignment() const { return align_; }
    // Long text breaks onto further lines inside the item's width; the band grows to hold them.
    Item& setWordWrap(bool on = true);
    bool wordWrap() const { return wordWrap_; }
    // Text written top to bottom, one character under the other (vertical headings).
    Item& setVertical(bool on = true);
    bool vertical() const { return vertical_; }
    // The item widens to its text instead of cutting it (labels a window fills).
    Item& setAutoSize(bool on = true);
    bool autoSize() const { return autoSize_; }
    // Ruled sides drawn around a text item; a box is always ruled all round.
    Item& setFrame(int sides, double widthMm = 0.2);
    int frame() const { return frame_; }
    double frameWidthMm() const { return frameWidth_; }

    // Lines: from the rectangle's top left to its bottom right (a zero height makes it horizontal).
    Item& setLine(const QLineF& lineMm);
    QLineF line() const;
    Item& setLineStyle(LineStyle s);
    LineStyle lineStyle() const { return lineStyle_; }
    Item& setLineWidth(double mm);
    double lineWidthMm() const { return lineWidth_; }

    Item& setPicture(const QImage& image);
    const QImage& picture() const { return picture_; }

    Item& setVisible(bool on);
    bool isVisible() const { return visible_; }

private:
    ItemKind kind_;
    QString name_;
    QRectF rect_;
    Font font_;
    QString text_, field_, format_;
    Expression expr_;
    Qt::Alignment align_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap_ = false, vertical_ = false, autoSize_ = false, visible_ = true;
    int frame_ = NoSide;
    double frameWidth_ = 0.2;
    LineStyle lineStyle_ = LineStyle::Single;
    double lineWidth_ = 0.2;
    QImage picture_;
};

}  // namespace report
