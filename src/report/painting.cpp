/*
 * Draws a laid-out Document on a QPainter device. paintPage does the drawing; writePdf and
 * printDocument set up the paper through layoutFor, open the device, work out its pixels per
 * millimetre and call paintPage once for each page they output. Positions in millimetres are
 * multiplied by kUnitsPerMm and paintPage's scale divides by it again, so both sides must keep
 * using the same constant.
 */
#include "report/painting.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

#include "report/error.h"

namespace report {

namespace {

constexpr double kDoubleGapMm = 0.3;   // half the distance between the strokes of a double rule

// The 0.05 mm floor is needed because Qt draws a pen of width 0 one device pixel wide at any
// scale, a hairline on a fine printer. Flat caps stop a stroke exactly at its end points.
QPen penFor(const LineRun& l) {
    QPen pen(Qt::black, std::max(0.05, l.widthMm) * kUnitsPerMm);
    pen.setCapStyle(Qt::FlatCap);
    if (l.style == LineStyle::Dotted) pen.setStyle(Qt::DotLine);
    if (l.style == LineStyle::Dashed) pen.setStyle(Qt::DashLine);
    return pen;
}

QRectF units(const QRectF& mm) {
    return QRectF(mm.topLeft() * kUnitsPerMm, mm.size() * kUnitsPerMm);
}

QLineF units(const QLineF& mm) {
    return QLineF(mm.p1() * kUnitsPerMm, mm.p2() * kUnitsPerMm);
}

void paintLine(QPainter& p, const LineRun& l) {
    p.setPen(penFor(l));
    const QLineF line = units(l.lineMm);
    if (l.style != LineStyle::Double) {
        p.drawLine(line);
        return;
    }
    // A unit normal makes the shift independent of the line's length, and a slanted double rule
    // keeps the same gap as a level one.
    QLineF normal = line.normalVector().unitVector();
    const QPointF off = (normal.p2() - normal.p1()) * kDoubleGapMm * kUnitsPerMm;
    p.drawLine(line.translated(off));
    p.drawLine(line.translated(-off));
}

void paintText(QPainter& p, const TextRun& t) {
    p.setFont(toQFont(t.font));
    p.setPen(Qt::black);
    const QRectF r = units(t.rectMm);
    if (!t.vertical) {
        // The layout fitted the text to its box: nothing is clipped, so no glyph loses an edge to rounding.
        int flags = int(t.alignment) | Qt::TextDontClip;
        if (t.wrapAnywhere) flags |= Qt::TextWrapAnywhere;
        else if (t.wordWrap) flags |= Qt::TextWordWrap;
        p.drawText(r, flags, t.text);
        return;
    }
    // One character under the other, the column placed by the alignment.
    const double step = verticalStepMm(t.font) * kUnitsPerMm;
    // With a 4 mm step, three characters make a 12 mm block; in a box 20 mm high it starts 4 mm
    // down when centred and 8 mm down when aligned to the bottom.
    const double block = step * double(t.text.size());
    double y = r.top();
    if (t.alignment & Qt::AlignVCenter) y += (r.height() - block) / 2;
    else if (t.alignment & Qt::AlignBottom) y += r.height() - block;
    const int h = int(t.alignment & Qt::AlignHorizontal_Mask);
    for (const QChar c : t.text) {
        p.drawText(QRectF(r.left(), y, r.width(), step), h | Qt::AlignVCenter, QString(c));
        y += step;
    }
}

QPageLayout layoutFor(const Document& doc) {
    // The sheet goes in as it stands in portrait and the orientation turns it; passing
    // pageSizeMm() would turn a landscape sheet twice. ExactMatch keeps a custom size from
    // becoming a similar standard one.
    const QPageSize size(doc.paper.sheetMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, doc.paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, QPointF origin, double pixelsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Translating before scaling keeps origin in device pixels.
    painter.translate(origin);
    painter.scale(pixelsPerMm / kUnitsPerMm, pixelsPerMm / kUnitsPerMm);
    for (const PictureRun& pic : page.pictures) {
        if (pic.image.isNull()) continue;
        // Keeps the picture's proportions inside its frame.
        const QRectF box = units(pic.rectMm);
        // A 400 x 200 image in a 30 x 30 mm frame becomes 30 x 15 mm, with 7.5 mm left free above
        // and below.
        QSizeF s = QSizeF(pic.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(box.center() - QPointF(s.width() / 2, s.height() / 2), s), pic.image);
    }
    // Lines and texts come after the pictures so that a background picture cannot cover them.
    for (const LineRun& l : page.lines) paintLine(painter, l);
    for (const TextRun& t : page.texts) paintText(painter, t);
    painter.restore();
}

void writePdf(const Document& doc, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("korvexs"));
    writer.setPageLayout(layoutFor(doc));
    QPainter painter;
    if (!painter.begin(&writer)) throw Error(QStringLiteral("无法写入文件：") + path);
    const double pxPerMm = writer.resolution() / 25.4;
    for (int i = 0; i < doc.pageCount(); ++i) {
        // begin() has already opened the first page, so a new one is needed only between pages.
        if (i > 0) writer.newPage();
        paintPage(painter, doc.pages[size_t(i)], QPointF(0, 0), pxPerMm);
    }
    if (!painter.end()) throw Error(QStringLiteral("无法写入文件：") + path);
}

void preparePrinter(QPrinter& printer, const Document& doc) {
    // Full page puts the painter's origin at the sheet's corner, where the runs are measured from,
    // instead of at the corner of the printable area.
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(doc));
    printer.setDocName(doc.title);
}

bool hasDestination(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty();
}

void printDocument(const Document& doc, QPrinter& printer) {
    if (!hasDestination(printer))
        throw Error(QStringLiteral("没有设置打印机。请点击“打印机和页面设置”，选择一台打印机或打印到PDF文件，然后再打印。"));
    // The document's own paper and orientation, whatever a setup dialog left on the printer.
    preparePrinter(printer, doc);
    int from = 1, to = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // Printer pages count from 1, and 0 means not set. Asking for 2 to 9 of a 5-page document
        // prints 2 to 5; without an end the range runs to the last page.
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            throw Error(QStringLiteral("无法写入文件：") + printer.outputFileName());
        throw Error(QStringLiteral("无法打开打印机：") + printer.printerName());
    }
    const double pxPerMm = printer.resolution() / 25.4;
    for (int i = from; i <= to; ++i) {
        // Compared with from rather than 1, or a range starting at page 3 would open with an empty
        // sheet.
        if (i > from) printer.newPage();
        paintPage(painter, doc.pages[size_t(i - 1)], QPointF(0, 0), pxPerMm);
    }
    painter.end();
}

}  // namespace report
