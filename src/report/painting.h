#pragma once
#include <QPointF>
#include <QString>

#include "report/page.h"

class QPainter;
class QPrinter;

namespace report {

// Paints one rendered page with its top left corner at `origin` (device pixels), `pixelsPerMm` device
// pixels to the millimetre. The same call serves the screen, the printer and the PDF.
void paintPage(QPainter& painter, const Page& page, QPointF origin, double pixelsPerMm);

// Writes every page into a PDF file of the document's paper. Throws report::Error when the file
// cannot be written.
void writePdf(const Document& doc, const QString& path);

// Sets the printer's paper to the document's (full page: the layout carries its own margins).
void preparePrinter(QPrinter& printer, const Document& doc);
// Whether the printer has somewhere to print: a named printer, or a PDF file.
bool hasDestination(const QPrinter& printer);
// Prints the pages the printer's range selects (all by default) on the printer or PDF file it is set to,
// on the document's own paper. Throws report::Error, naming the printer or the file, when it cannot be
// opened, and saying what to do when none is set up.
void printDocument(const Document& doc, QPrinter& printer);

}  // namespace report
