// The purchase receipt window on a database of 20,000 products: opening the add-items window (category
// tree, the three product lists, the basket) and saving an audited 50-line receipt through the window,
// checks and postings included. The database is made afresh under a temporary folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/bcts.h"
#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhzjsp.h"
#include "ui/currencyedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kCategories = 200;

// The operator of the benchmark: audited state chosen, every question answered OK, other windows closed.
class BenchUi : public ui::Ui {
public:
    // Errors go to stderr but are still answered OK, so a refused save does not stop the run; the
    // count at the end of the save benchmark catches it.
    ui::Answer message(const ui::Message& m) override {
        if (m.icon == ui::Icon::Error) fprintf(stderr, "%s\n", qPrintable(m.text));
        return ui::Answer::Ok;
    }
    // The state dialog gets its radio button checked and its button clicked before Accepted goes
    // back, so the caller finds the choice already made. Any other dialog is rejected at once,
    // which keeps a modal call from blocking the run.
    int modal(QDialog* d) override {
        if (auto* state = dynamic_cast<TbctsForm*>(d)) {
            state->show();
            state->RadioButton1->setChecked(true);
            state->BitBtn1->click();
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

using benchdb::productCode;

void generate(db::Connection& c) {
    db::Transaction t(c);
    benchdb::insertCategories(c, kCategories, 20);
    // Product i gets 1 + i % 200 first: products 0 and 200 both get 1, product 199 gets 200. The
    // second value is null for every third product (0, 3, 6 and so on) and one fixed date for the
    // others.
    benchdb::insertStockedProducts(
        c, kProducts,
        {[](int i) { return QVariant(1 + i % kCategories); },
         [](int i) { return i % 3 ? QVariant(QStringLiteral("2024-01-05")) : QVariant(); }});
    c.exec("insert into [员工信息] ([员工姓名]) values('张三')");
    t.commit();
}

struct Setup {
    QTemporaryDir dir;
    Setup() {
        benchdb::connectProgramFolder(dir.path(), QStringLiteral("bench-receipt-key"));
        generate(korvexsDMForm().mainADOC);
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

Setup& setup() {
    // Built on the first call and shared by both benchmarks, so the products are generated once
    // per run; the temporary folder goes when the static is destroyed at exit.
    static Setup s;
    return s;
}

void BM_OpenAddItemsWindow(benchmark::State& state) {
    setup();
    auto& w = forms::get<TcgjhzjspForm>();
    for (auto _ : state) {
        w.OpenAddItems(kIntoWorkingLines, QStringLiteral("主仓库"));   // closes its lists when it leaves
    }
    state.counters["products"] = kProducts;
}
BENCHMARK(BM_OpenAddItemsWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SaveAudited50LineReceipt(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    auto& w = forms::get<TcgjhForm>();
    ui::install(std::make_shared<BenchUi>());
    w.OpenReceipt();   // lists, defaults, number; the modal showing is answered at once
    w.ComboBox2->setCurrentText(QStringLiteral("张三"));
    const QString countSaved = QStringLiteral("select count(*) from [单据汇总] where [业务类型]='采购进货'");
    // The library may call this function several times on the same database while it settles the
    // iteration count, so saved receipts are counted as a difference from here.
    const int before = dm.mainADOC.scalar(countSaved).toInt();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Closed while its table is emptied and refilled, then reopened below so that it reads the
        // new lines; none of this is timed.
        dm.ADODS_tmpdj.close();
        EmptyWorkingTable(dm.mainADOC, WorkingTable::Lines);
        double due = 0;
        for (int l = 0; l < 50; ++l) {
            WorkingLine line;
            // Round 0 takes products 0 to 49, round 1 takes 50 to 99; after 400 rounds the codes
            // start again at 0.
            line.productCode = productCode((round * 50 + l) % kProducts);
            line.productName = QStringLiteral("商品");
            line.unit = QStringLiteral("个");
            line.price = 2.5;
            line.quantity = 4;
            // Kept equal to price times quantity, 2.5 * 4; fifty lines make the 500 that both
            // currency edits receive.
            line.amount = 10;
            AppendWorkingLine(dm.mainADOC, WorkingTable::Lines, line);
            due += 10;
        }
        dm.ADODS_tmpdj.open();
        w.CurrencyEdit1->setValue(due);
        w.CurrencyEdit2->setValue(due);
        ++round;
        state.ResumeTiming();
        w.BitBtn3->click();
    }
    if (dm.mainADOC.scalar(countSaved).toInt() - before != round) state.SkipWithError("a receipt was not saved");
}
BENCHMARK(BM_SaveAudited50LineReceipt)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
