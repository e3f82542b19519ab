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

}  // namespace

PrinterSeam& printerSeam() {
    return *installed();
}

void installPrinterSeam(std::shared_ptr<PrinterSeam> replacement) {
    installed() = replacement ? std::move(replacement) : std::make_shared<QtPrinterSeam>();
}

}  // namespace report
