#pragma once
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "report/font.h"
#include "report/item.h"
#include "report/paper.h"

namespace report {

// What a rendered page holds: every text, line and picture with its place in millimetres from the
// sheet's top left corner. Values are copied in, so the data may be closed once the pages exist.
struct TextRun {
    QString item;              // name of the item that printed it (empty for anonymous captions)
    QString text;
    QString column;            // the column a data field printed (empty for labels and sums)
    QRectF rectMm;
    Font font;
    Qt::Alignment alignment;
    bool wordWrap = false;
    bool vertical = false;
    bool wrapAnywhere = false;   // too long even at the smallest size: broken between any two characters
};

struct LineRun {
    QString item;
    QLineF lineMm;
    LineStyle style = LineStyle::Single;
    double widthMm = 0.2;
};

struct PictureRun {
    QString item;
    QRectF rectMm;
    QImage image;
};

struct Page {
    QSizeF sizeMm;
    std::vector<TextRun> texts;
    std::vector<LineRun> lines;
    std::vector<PictureRun> pictures;

    // Texts in the order they were placed.
    QStringList allTexts() const;
    // Texts printed by one named item, top to bottom.
    QStringList textsOf(const QString& item) const;
    bool hasText(const QString& text) const;
    const TextRun* findText(const QString& text) const;
};

// A whole rendered report: the pages at once, and the paper they were laid out for.
struct Document {
    QString title;
    Paper paper;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
};

}  // namespace report
