// The purchase receipt's line import of a 5,000-row sheet: opening the workbook and reading and checking
// every row; appending the lines to [临时单据] in one transaction; and the whole import as the operator
// waits for it through the window (busy window, read, check, append, the receipt's grid read again, the
// amounts handed back). The workbook is written once per run by the fixture script (Debian's python3-xlwt).
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/importmodes.h"
#include "app/openers.h"
#include "app/sjdr.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "platform/workbook.h"
#include "purchasing/cgjh.h"
#include "purchasing/registration.h"
#include "ui/currencyedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kRows = 5000;
constexpr int kProducts = 1000;   // the sheet's codes P00000 .. P00999

// The operator of the benchmark: every window returns at once, errors are printed.
class BenchUi : public ui::Ui {
public:
    ui::Answer message(const ui::Message& m) override {
        std::fprintf(stderr, "%s\n", qPrintable(m.text));
        ++messages;
        return ui::Answer::Ok;
    }
    int modal(QDialog*) override { return QDialog::Accepted; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
    int messages = 0;
};

struct Setup {
    QTemporaryDir dir;
    QString workbook;
    std::shared_ptr<BenchUi> ui = std::make_shared<BenchUi>();
    bool ok = false;
    Setup() {
        benchdb::connectProgramFolder(dir.filePath(QStringLiteral("program")), QStringLiteral("bench-line-import-key"));
        db::Connection& c = korvexsDMForm().mainADOC;
        {
            db::Transaction t(c);
            benchdb::insertStockedProducts(c, kProducts);
            t.commit();
        }
        ui::install(ui);
        app::registerAllOpeners();
        const QString script = QStringLiteral(KORVEXS_SOURCE_DIR "/tests/app/fixtures/make_fixtures.py");
        workbook = dir.filePath(QStringLiteral("lines.xls"));
        const int rc = QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                         {script, QStringLiteral("--large"), workbook, QString::number(kRows)});
        ok = rc == 0 && QFileInfo(workbook).isFile();
        if (!ok) std::fprintf(stderr, "could not write the workbook (python3-xlwt missing?)\n");
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void emptyLines() { korvexsDMForm().mainADOC.exec(QStringLiteral("delete from [临时单据]")); }

lineimport::Sheet readSheet(const Setup& s, const lineimport::Mode& mode) {
    const platform::Workbook book = platform::Workbook::open(s.workbook);
    return lineimport::ReadLineSheet(book, mode, 0);
}

void BM_OpenReadAndCheckSheet(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no workbook");
    const lineimport::Mode mode = *lineimport::Modes().find(kReceiptImportMode);
    for (auto _ : state) {
        const lineimport::Sheet sheet = readSheet(s, mode);
        if (!sheet.problems.isEmpty() || int(sheet.lines.size()) != kRows) return state.SkipWithError("bad sheet");
    }
}

void BM_AppendInOneTransaction(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no workbook");
    const lineimport::Mode mode = *lineimport::Modes().find(kReceiptImportMode);
    const lineimport::Sheet sheet = readSheet(s, mode);
    for (auto _ : state) {
        lineimport::AppendLines(korvexsDMForm().mainADOC, mode, sheet, 1);
        state.PauseTiming();
        emptyLines();
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(state.iterations()) * kRows, benchmark::Counter::kIsRate);
}

// What the operator waits for after pressing 导入 in the receipt's import window.
void BM_WholeImportIntoTheReceipt(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no workbook");
    auto& receipt = forms::get<TcgjhForm>();
    receipt.OpenReceipt();   // its modal showing returns at once; the working lines stay open
    auto& import = forms::get<TsjdrForm>();
    auto& lines = korvexsDMForm().ADODS_tmpdj;
    for (auto _ : state) {
        state.PauseTiming();
        emptyLines();
        lines.refresh();
        receipt.CurrencyEdit1->setValue(0);
        receipt.BitBtn12Click();   // the caller's steps
        import.Edit1->setText(s.workbook);
        state.ResumeTiming();
        import.BitBtn1Click();
    }
    if (s.ui->messages > 0 || lines.recordCount() != kRows) state.SkipWithError("the import did not run through");
    state.counters["due"] = receipt.CurrencyEdit1->value();
}

}  // namespace

BENCHMARK(BM_OpenReadAndCheckSheet)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AppendInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeImportIntoTheReceipt)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
