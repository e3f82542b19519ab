/*
 * Keeps two pieces of program-wide state: the installed PrinterSeam and the last printer choice.
 * Both live in function-local statics, made on first use.
 */
#include "report/printer.h"

#include <QPrintDialog>
#include <QPrinter>

#include "report/painting.h"

namespace report {

namespace {

class QtPrinterSeam : public PrinterSeam {
public:
    bool setup(QPrinter& printer, QWidget* parent) override {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("打印机和页面设置"));
        return dialog.exec() == QDialog::Accepted;
    }
    void print(const Document& doc, QPrinter& printer) override { printDocument(doc, printer); }
};

std::shared_ptr<PrinterSeam>& installed() {
    static std::shared_ptr<PrinterSeam> seam = std::make_shared<QtPrinterSeam>();
    return seam;
}

struct PrinterChoice {
    bool made = false;
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    QString printerName, fileName;
};

PrinterChoice& choice() {
    static PrinterChoice c;
    return c;
}

}  // namespace

// Copies the settings out, so the printer itself may be destroyed afterwards.
void rememberPrinterChoice(const QPrinter& printer) {
    choice() = {true, printer.outputFormat(), printer.printerName(), printer.outputFileName()};
}

void applyPrinterChoice(QPrinter& printer) {
    const PrinterChoice& c = choice();
    if (!c.made) return;
    if (c.format == QPrinter::PdfFormat) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.fileName);
        return;
    }
    // An empty file name takes the printer out of file output; without this it could keep writing
    // to a file instead of the named printer.
    printer.setOutputFileName({});
    printer.setPrinterName(c.printerName);
}

void forgetPrinterChoice() { choice() = {}; }

PrinterSeam& printerSeam() {
    return *installed();
}

// The old seam may be destroyed here, so a reference taken earlier from printerSeam() must not be
// used after this call.
void installPrinterSeam(std::shared_ptr<PrinterSeam> replacement) {
    installed() = replacement ? std::move(replacement) : std::make_shared<QtPrinterSeam>();
}

}  // namespace report
