// Deleting a 20-line purchase receipt from the supplier accounts window while its list holds the 40,000
// supplier documents of ten years (the generated database of the accounts window bench): every posting
// taken back in one transaction and the list updated, as 删除单据 does after its confirmation.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "accounts/accountswindow.h"
#include "accounts/deletedocument.h"
#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "db/dataset.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

// Times the deletion of one posted receipt in five ways: books and list together, books alone, the
// list row alone with and without its grid, and books followed by a fresh read of the list. The
// benchmarks share one database, which folder() generates and connects on its first call, so it
// has to run before the connection or the window is used. Each iteration saves a new receipt with
// the timer paused, then removes it with the timer running. Where the list takes part, the query
// runs again and the new row is made current before the timer resumes.
QTemporaryDir* folder() {
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;
        if (benchdb::connectProgramFolder(d->path(), QStringLiteral("bench-key"))) {
            QElapsedTimer t;
            t.start();
            const long long lines = benchdb::insertTenYears(korvexsDMForm().mainADOC);
            std::fprintf(stderr, "generated 100,000 documents with %lld lines in %.1f s\n", lines, t.elapsed() / 1000.0);
        }
        app::setCurrentOperator(QStringLiteral("超级用户"));
        return d;
    }();
    return dir;
}

// A new audited 20-line receipt of the big supplier, saved and posted as the receipt window does.
QString saveReceipt(db::Connection& c) {
    // Static, so the count runs on across the benchmarks and no two receipts of one run share a
    // number: the first is CJ2412319001, the next CJ2412319002. Generated serials start at 0001
    // for each prefix and day, and with about 27 documents a day they stay far below 9001.
    static int serial = 0;
    TradeHeader h = makeTradeHeader(TradeKind::PurchaseReceipt);
    // the generated documents took their numbers without the number table: give one clear of theirs
    h.number = QStringLiteral("CJ241231%1").arg(9000 + ++serial);
    h.date = QStringLiteral("2024-12-31");
    h.party = benchdb::kBigSupplier;
    h.warehouse = QStringLiteral("主仓库");
    h.handler = QStringLiteral("张三");
    std::vector<TradeLine> lines;
    for (int l = 0; l < 20; ++l) {
        TradeLine line;
        // Steps of 37 give 20 different products, P00000 to P00703, all within the 20,000
        // generated ones.
        line.productCode = benchdb::productCode(l * 37);
        line.price = 5;
        line.quantity = 2;
        line.amount = 10;
        h.due += line.amount;
        lines.push_back(line);
    }
    h.paid = 150;
    // The lines add 20 × 10 = 200 to the due amount, so from a due of zero the 150 paid leaves a
    // debt of 50.
    h.debt = h.due - h.paid;
    return SaveTradeDocument(c, h, lines);
}

void BM_DeleteA20LineReceiptFromTheListOfTenYears(benchmark::State& state) {
    folder();
    auto& c = korvexsDMForm().mainADOC;
    auto& w = forms::get<TwlzwghsForm>();
    w.Prepare();
    w.FromDate[0]->setDateText(QStringLiteral("2015-01-01"));
    w.ToDate[0]->setDateText(QStringLiteral("2024-12-31"));
    w.PartyEdit[0]->setText(QStringLiteral("全部供货商"));
    db::Dataset& list = w.side().list();
    for (auto _ : state) {
        state.PauseTiming();
        const QString number = saveReceipt(c);
        // The receipt was saved straight to the database, so the list has to be queried again
        // before locate() can find its row.
        w.BitBtn1Click();
        list.locate(QStringLiteral("单号"), number);
        state.ResumeTiming();
        // The callback removes the list's current row, which is why locate() must have placed it
        // on this receipt first.
        DeleteTradeDocumentFromBooks(c, number, [&list] { list.remove(); });
        w.RefreshDocumentLines();
    }
    state.counters["rows"] = list.recordCount();
}
// The fixed count bounds the untimed work: an automatic count follows the timed part alone, while
// every iteration also saves a receipt and reads some 40,000 rows.
BENCHMARK(BM_DeleteA20LineReceiptFromTheListOfTenYears)->Unit(benchmark::kMillisecond)->Iterations(50);

// The parts: the books alone (the header by its statement), and the list's row removed alone.
void BM_TheBooksAlone(benchmark::State& state) {
    folder();
    auto& c = korvexsDMForm().mainADOC;
    for (auto _ : state) {
        state.PauseTiming();
        const QString number = saveReceipt(c);
        state.ResumeTiming();
        DeleteTradeDocumentFromBooks(c, number);
    }
}
BENCHMARK(BM_TheBooksAlone)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_TheListRowAlone(benchmark::State& state) {
    folder();
    auto& w = forms::get<TwlzwghsForm>();
    w.Prepare();
    w.FromDate[0]->setDateText(QStringLiteral("2015-01-01"));
    w.ToDate[0]->setDateText(QStringLiteral("2024-12-31"));
    w.PartyEdit[0]->setText(QStringLiteral("全部供货商"));
    db::Dataset& list = w.side().list();
    for (auto _ : state) {
        state.PauseTiming();
        auto& c = korvexsDMForm().mainADOC;
        const QString number = saveReceipt(c);
        w.BitBtn1Click();
        list.locate(QStringLiteral("单号"), number);
        state.ResumeTiming();
        // Just the row is removed; the function that takes the postings back is not called here.
        list.remove();
        state.PauseTiming();
        w.RefreshDocumentLines();
        // The timer must be running again when the iteration ends, because the next one begins by
        // pausing it.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TheListRowAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TheListRowAloneWithoutItsGrid(benchmark::State& state) {
    folder();
    auto& w = forms::get<TwlzwghsForm>();
    w.Prepare();
    w.FromDate[0]->setDateText(QStringLiteral("2015-01-01"));
    w.ToDate[0]->setDateText(QStringLiteral("2024-12-31"));
    w.PartyEdit[0]->setText(QStringLiteral("全部供货商"));
    db::Dataset& list = w.side().list();
    for (auto _ : state) {
        state.PauseTiming();
        auto& c = korvexsDMForm().mainADOC;
        const QString number = saveReceipt(c);
        w.BitBtn1Click();
        // Detached after the query and before locate(), so the grid has no part in the timed
        // removal; the difference from BM_TheListRowAlone is the grid's share.
        w.DBGrid1->setDataset(nullptr);
        list.locate(QStringLiteral("单号"), number);
        state.ResumeTiming();
        list.remove();
    }
}
BENCHMARK(BM_TheListRowAloneWithoutItsGrid)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same with the list read again after the deletion, for comparison.
void BM_DeleteAndReadTheListAgain(benchmark::State& state) {
    folder();
    auto& c = korvexsDMForm().mainADOC;
    auto& w = forms::get<TwlzwghsForm>();
    w.Prepare();
    w.FromDate[0]->setDateText(QStringLiteral("2015-01-01"));
    w.ToDate[0]->setDateText(QStringLiteral("2024-12-31"));
    w.PartyEdit[0]->setText(QStringLiteral("全部供货商"));
    db::Dataset& list = w.side().list();
    for (auto _ : state) {
        state.PauseTiming();
        const QString number = saveReceipt(c);
        w.BitBtn1Click();
        list.locate(QStringLiteral("单号"), number);
        state.ResumeTiming();
        // No callback is passed, so the list is left to DocumentRemoved(), which is timed too.
        DeleteTradeDocumentFromBooks(c, number);
        w.DocumentRemoved();
    }
    state.counters["rows"] = list.recordCount();
}
BENCHMARK(BM_DeleteAndReadTheListAgain)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// The benchmarks create their windows through forms::get, so the QApplication made inside this
// call has to exist before they run.
int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
