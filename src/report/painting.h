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
// Prints the pages the printer's range selects (all by default) on the printer as it is set up.
// Throws report::Error when the printer cannot be opened.
void printDocument(const Document& doc, QPrinter& printer);

}  // namespace report
