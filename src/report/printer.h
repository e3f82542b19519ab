#pragma once
#include <memory>

#include "report/page.h"

class QPrinter;
class QWidget;

namespace report {

// Where the preview meets the printer: the setup dialog and the print job. The program uses Qt's print
// dialog and the system's printer; tests install a replacement that records what was asked.
class PrinterSeam {
public:
    virtual ~PrinterSeam() = default;
    // Printer and page setup for `printer`; false when the operator cancels.
    virtual bool setup(QPrinter& printer, QWidget* parent) = 0;
    virtual void print(const Document& doc, QPrinter& printer) = 0;
};

PrinterSeam& printerSeam();

// The printer or PDF file the operator chose in a setup dialog, kept for every later print and preview
// until the program ends.
void rememberPrinterChoice(const QPrinter& printer);
// Points a new printer at the remembered choice (nothing when none was made).
void applyPrinterChoice(QPrinter& printer);
void forgetPrinterChoice();
// Installs a replacement; nullptr restores the real one.
void installPrinterSeam(std::shared_ptr<PrinterSeam> replacement);

}  // namespace report
