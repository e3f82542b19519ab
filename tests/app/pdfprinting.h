#pragma once
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <optional>

#include "report/painting.h"
#include "report/printer.h"

// Printing to PDF as the operator does it: the setup dialog leaves a PDF file on the printer (and, as Qt's
// dialog does, maybe its own paper), and 打印 runs the real print job.
namespace pdftest {

class PdfChoosingPrinter : public report::PrinterSeam {
public:
    explicit PdfChoosingPrinter(QString file, std::optional<QPageSize> dialogPaper = {})
        : file_(std::move(file)), dialogPaper_(std::move(dialogPaper)) {}
    bool setup(QPrinter& printer, QWidget*) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file_);
        if (dialogPaper_) printer.setPageSize(*dialogPaper_);
        return true;
    }
    void print(const report::Document& doc, QPrinter& printer) override { report::printDocument(doc, printer); }

private:
    QString file_;
    std::optional<QPageSize> dialogPaper_;
};

// The first page's size in millimetres, as pdfinfo reads it; empty when it cannot be read.
inline QSizeF pdfPageMm(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    static const QRegularExpression re(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"));
    const auto m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * (25.4 / 72.0) : QSizeF();
}

}  // namespace pdftest
