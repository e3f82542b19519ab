// Pending production orders and the production query on a database of 2,000 products (every tenth one a
// finished product with a bill of ten materials), 5,000 pending orders and a year of audited production:
// 20,000 orders of 10 lines (200,000 lines), each line with 5 material rows (1,000,000 rows). Measured:
// the audit of a 50-line order with 500 material rows, the pending list and one search, and the two query
// tabs over one month and over the year. The database is made afresh under a temporary folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "production/sccx.h"
#include "production/scd.h"
#include "production/scjg.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

// Must stay a multiple of ten: insertOrder wraps product numbers with % kProducts, and only then
// does a wrapped number still end in 0 and name a finished product.
constexpr int kProducts = 2000;
constexpr int kPending = 5000;
constexpr int kAudited = 20000;
constexpr int kLinesPerOrder = 10;
constexpr int kRowsPerLine = 5;

// Answers for the operator so that no benchmark waits on a window: a message gets Ok, and a dialog
// is reported as rejected without being shown.
class BenchUi : public ui::Ui {
public:
    ui::Answer message(const ui::Message& m) override {
        // Only errors are printed. Other messages are answered silently, so they don't clutter the
        // benchmark's output.
        if (m.icon == ui::Icon::Error) fprintf(stderr, "%s\n", qPrintable(m.text));
        return ui::Answer::Ok;
    }
    int modal(QDialog*) override { return QDialog::Rejected; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

using benchdb::productCode;

// An order header and its lines with their material rows, written as a save would.
void insertOrder(db::Connection& c, const QString& number, const QDate& date, bool audited, int seed) {
    // The header's totals are derived, not summed: each line below has quantity 2 and cost 7, so
    // ten lines give 20 and 70. Change the line's fixed values and these factors together. The
    // handler's name repeats every 50 seeds.
    c.execute("insert into [生产单] ([单据号],[开单日期],[状态],[说明],[仓库名称],[总数量],[总成本],[经办人],[操作员],[备注]) "
              "values(:n,:d,:s,'生产增加','主仓库',:q,:k,:h,'超级用户','')",
              {{"n", number}, {"d", dateText(date)}, {"s", audited ? "已审核" : "待审核"}, {"q", 2 * kLinesPerOrder},
               {"k", 7 * kLinesPerOrder}, {"h", QStringLiteral("经办人%1").arg(seed % 50)}});
    for (int l = 0; l < kLinesPerOrder; ++l) {
        const int product = ((seed + l) * 10) % kProducts;
        c.execute("insert into [生产单明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[数量],[总成本]) "
                  "values(:n,:p,:m,'标准','','个',3.5,2,7)",
                  {{"n", number}, {"p", productCode(product)}, {"m", QStringLiteral("商品%1").arg(product)}});
        // Taken before the material rows go in, because each of them is keyed by this line's id
        // and a later insert may change the last id.
        const qint64 id = c.lastInsertId();
        // These are the first five materials of the product's bill in generate: product 80 gets
        // 82, 92, 102, 112 and 122. The insert names no columns, so its values must follow the
        // table's own column order.
        for (int r = 0; r < kRowsPerLine; ++r)
            c.execute("insert into [生产单配料明细] values(:id,:n,:m,'材料','原材料',1,2,'主仓库')",
                      {{"id", id}, {"n", number}, {"m", productCode((product + 2 + r * 10) % kProducts)}});
    }
}

void generate(db::Connection& c) {
    // One transaction around the more than a million inserts, which would be far slower if each
    // were committed alone.
    db::Transaction t(c);
    benchdb::insertCategories(c, 20, 5);
    benchdb::insertStockedProducts(c, kProducts, {[](int i) { return QVariant(1 + i % 20); }, {}});
    // The type comes from the last digit of the number after the code's first character: 0 makes a
    // finished product, anything else a raw material.
    c.exec("update [商品信息] set [商品类型]=case (cast(substr([商品编号],2) as integer) % 10) "
           "when 0 then '成品' else '原材料' end");
    // A stock so large that the repeated audits, at a few units per material, hardly touch it.
    c.exec("update [商品库存] set [数量]=1000000000");
    // Materials are numbers ending in 2, so a finished product never consumes another one. The
    // remainder wraps at the end: product 1990 takes 1992, then 2, 12 and so on.
    for (int i = 0; i < kProducts; i += 10)
        for (int l = 0; l < 10; ++l)
            c.exec("insert into [产品配料] values(:p,:m,'材料','原材料',1,'主仓库')",
                   {{"p", productCode(i)}, {"m", productCode((i + 2 + l * 10) % kProducts)}});
    const QDate year(2025, 1, 1);
    for (int o = 0; o < kAudited; ++o) {
        // Spreads the orders evenly over 2025: order 0 falls on 1 January, and order 19,999 gives
        // 364, which is 31 December. That is at most 55 orders a day, so the serial taken from o %
        // 1000 doesn't repeat within a date.
        const QDate date = year.addDays(qint64(o) * 365 / kAudited);
        insertOrder(c, QStringLiteral("JG") + date.toString(QStringLiteral("yyMMdd")) +
                           QString::asprintf("%04d", o % 1000 + 1),
                    date, true, o);
    }
    for (int o = 0; o < kPending; ++o) {
        // A thousand orders a day on 1 to 5 January 2026, numbered 0001 to 1000 each day. The
        // dates lie outside 2025, so pending orders stay out of the queried periods.
        const QDate date = QDate(2026, 1, 1).addDays(o / 1000);
        insertOrder(c, QStringLiteral("JG") + date.toString(QStringLiteral("yyMMdd")) +
                           QString::asprintf("%04d", o % 1000 + 1),
                    date, false, o);
    }
    t.commit();
}

// Holds the temporary folder for as long as the database is in use, since QTemporaryDir deletes
// the folder when it is destroyed.
struct Setup {
    QTemporaryDir dir;
    Setup() {
        benchdb::connectProgramFolder(dir.path(), QStringLiteral("bench-production-pending-key"));
        generate(korvexsDMForm().mainADOC);
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

Setup& setup() {
    // Built on the first call and shared from then on, so the costly generation runs once and
    // changes made by one benchmark are seen by those after it.
    static Setup s;
    return s;
}

// 50 lines of the finished products 10, 20 … 500, each with its bill of 10 materials: 500 rows.
void BM_Audit50LinesWith500MaterialRows(benchmark::State& state) {
    setup();
    auto& c = korvexsDMForm().mainADOC;
    // The lines name no materials themselves. Each product has ten in the bills written by
    // generate, which makes 500 for the order.
    std::vector<ProductionLine> lines;
    for (int i = 1; i <= 50; ++i) {
        ProductionLine l;
        l.serial = i;
        l.product = productCode(i * 10);
        l.name = QStringLiteral("商品%1").arg(i * 10);
        l.quantity = 2;
        l.unitCost = 3.5;
        l.totalCost = 7;
        lines.push_back(l);
    }
    int round = 0;
    for (auto _ : state) {
        // Each round needs a fresh unaudited order, hence the false at the end of the header.
        // Saving it happens with the clock stopped, so only the audit is measured. The 2027 dates
        // keep these orders out of the 2025 query periods.
        state.PauseTiming();
        const ProductionHeader h{QDate(2027, 1, 1).addDays(round++ / 5000).toString(QStringLiteral("yyyy-MM-dd")),
                                 QStringLiteral("主仓库"), QStringLiteral("张三"), QStringLiteral("超级用户"), {}, false};
        const QString number = SaveProductionOrder(c, h, lines);
        state.ResumeTiming();
        AuditProductionOrder(c, number);
    }
    // Takes the greatest number as the last order saved, which holds while numbers sort by date,
    // with 2027 after the generated 2025 and 2026 ones.
    state.counters["rows"] = c.scalar("select count(*) from [生产单配料明细] where [单据号]=(select max([单据号]) "
                                      "from [生产单])").toInt();
}
BENCHMARK(BM_Audit50LinesWith500MaterialRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PendingListOf5000(benchmark::State& state) {
    setup();
    auto& w = forms::get<TscjgForm>();
    for (auto _ : state) w.ReopenPendingList();
    state.counters["orders"] = korvexsDMForm().ADODS_dshscd.recordCount();
}
BENCHMARK(BM_PendingListOf5000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PendingSearch(benchmark::State& state) {
    setup();
    auto& w = forms::get<TscjgForm>();
    w.ReopenPendingList();
    int found = 0;
    for (auto _ : state) {
        // Handlers run from 0 to 49, so this text is not the start of a longer name. It belongs to
        // every fiftieth pending order, 100 of the 5,000.
        w.Edit2->setText(QStringLiteral("经办人7"));
        w.BitBtn5Click();
        found = korvexsDMForm().ADODS_dshscd.recordCount();
    }
    state.counters["found"] = found;
    // The window and its dataset are shared, so the search is emptied and run again to leave the
    // full list behind.
    w.Edit2->clear();
    w.BitBtn5Click();
}
BENCHMARK(BM_PendingSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One tab's "全部" (four views on the products tab, three on the materials tab) for a period.
void queryTab(benchmark::State& state, bool products, const QDate& from, const QDate& to) {
    setup();
    auto& w = forms::get<TsccxForm>();
    // Both tabs' periods are set alike, 1 and 3 being the starts and 2 and 4 the ends, so either
    // button finds its dates.
    for (ui::DateEdit* d : {w.DateEdit1, w.DateEdit3}) d->setDate(from);
    for (ui::DateEdit* d : {w.DateEdit2, w.DateEdit4}) d->setDate(to);
    for (auto _ : state) products ? w.SpeedButton1Click() : w.SpeedButton5Click();
    auto& dm = korvexsDMForm();
    state.counters["lines"] = products ? dm.ADOQ_scdmx.recordCount() : dm.ADOQ_sccpplmx.recordCount();
}

// June holds 1,644 of the generated audited orders (8,274 to 9,917), that is 16,440 lines and
// 82,200 material rows. The year's runs cover all 20,000.
void BM_ProductsTabOneMonth(benchmark::State& s) { queryTab(s, true, QDate(2025, 6, 1), QDate(2025, 6, 30)); }
void BM_MaterialsTabOneMonth(benchmark::State& s) { queryTab(s, false, QDate(2025, 6, 1), QDate(2025, 6, 30)); }
void BM_ProductsTabOneYear(benchmark::State& s) { queryTab(s, true, QDate(2025, 1, 1), QDate(2025, 12, 31)); }
void BM_MaterialsTabOneYear(benchmark::State& s) { queryTab(s, false, QDate(2025, 1, 1), QDate(2025, 12, 31)); }
BENCHMARK(BM_ProductsTabOneMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MaterialsTabOneMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ProductsTabOneYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MaterialsTabOneYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each view opened alone for a period, as a query opens it (the lower views with the first key).
void BM_View(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    // The first benchmark argument indexes this array and the names below, so both must keep the
    // same order, as must the tests for 1, 3 and 4 in the loop.
    db::Dataset* views[] = {&dm.ADOQ_scdhz, &dm.ADOQ_scdhzmx, &dm.ADOQ_scdmx, &dm.ADOQ_scplhz, &dm.ADOQ_scplmx,
                            &dm.ADOQ_sccpplmx};
    const char* names[] = {"scdhz", "scdhzmx", "scdmx", "scplhz", "scplmx", "sccpplmx"};
    db::Dataset& ds = *views[state.range(0)];
    const bool year = state.range(1) == 1;
    const QString from = year ? "2025-01-01" : "2025-06-01", to = year ? "2025-12-31" : "2025-06-30";
    for (auto _ : state) {
        // The material summary has its own opening method, which takes the period directly instead
        // of through the dataset's parameters.
        if (state.range(0) == 3) {
            dm.OpenMaterialSummary(from, to);
            continue;
        }
        ds.close();
        ds.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to);
        // Keys that are sure to have rows: 100 is a finished product, and material 102 is used by
        // products 60 to 100 in the generated orders.
        if (state.range(0) == 1) ds.param(QStringLiteral("spbh"), productCode(100));
        if (state.range(0) == 4) ds.param(QStringLiteral("plbh"), productCode(102));
        ds.open();
    }
    state.SetLabel(std::string(names[state.range(0)]) + (year ? " year" : " month"));
    state.counters["rows"] = ds.recordCount();
}
BENCHMARK(BM_View)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The window shown with the materials tab's lines view on the screen; `steps` run on it before it closes.
class ShowThen : public BenchUi {
public:
    explicit ShowThen(std::function<void(QDialog*)> steps) : steps_(std::move(steps)) {}
    int modal(QDialog* dialog) override {
        dialog->show();
        steps_(dialog);
        dialog->reject();
        return QDialog::Rejected;
    }

private:
    std::function<void(QDialog*)> steps_;
};

// The materials tab's "全部" with its lines view shown, timed from the click: the first screen painted,
// every row read (through the event loop when the view reads in steps), and, on a second click, the
// view's totals asked at once (rows, 配料数 and 配料总数 summed as the printout's closing row sums them).
void BM_MaterialLinesShown(benchmark::State& state) {
    setup();
    const bool year = state.range(0) == 1;
    auto& w = forms::get<TsccxForm>();
    auto& lines = korvexsDMForm().ADOQ_sccpplmx;
    std::vector<double> first, all, totals;
    double rows = 0, sum = 0;
    // The benchmark loop runs inside the dialog's modal call, because the window must be on screen
    // while it is timed. The steps capture this function's locals by reference.
    ui::install(std::make_shared<ShowThen>([&](QDialog* dialog) {
        w.PageControl1->setCurrentIndex(1);
        w.RadioButton4->click();
        w.DateEdit3->setDate(year ? QDate(2025, 1, 1) : QDate(2025, 6, 1));
        w.DateEdit4->setDate(year ? QDate(2025, 12, 31) : QDate(2025, 6, 30));
        // Lets the window settle and paint once before the clock starts, so its first layout isn't
        // charged to the first click.
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog->grab());
        QElapsedTimer t;
        for (auto _ : state) {
            t.start();
            w.SpeedButton5Click();
            benchmark::DoNotOptimize(w.DBGrid7->viewport()->grab());
            first.push_back(t.nsecsElapsed() / 1e6);
            // Manual time is given in seconds: 40 ms becomes 0.04. Only the first screen counts as
            // the benchmark's time; the other two figures appear as counters.
            state.SetIterationTime(first.back() / 1e3);
            while (lines.isReading()) QApplication::processEvents();
            all.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            w.SpeedButton5Click();
            const int n = lines.recordCount();
            const int a = lines.fieldIndex(QStringLiteral("配料数")), b = lines.fieldIndex(QStringLiteral("配料总数"));
            // Reset for every round, so the counter shows the sum of one query and not of all
            // five.
            sum = 0;
            for (int r = 0; r < n; ++r) sum += lines.number(r, a) + lines.number(r, b);
            rows = n;
            totals.push_back(t.nsecsElapsed() / 1e6);
        }
    }));
    w.OpenWindow();
    // Replaces the steps above before their captured locals go out of scope; a later dialog would
    // otherwise run them on dead references.
    ui::install(std::make_shared<BenchUi>());
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        // Five rounds give the third smallest value; an even count would give the upper of the
        // middle two.
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.SetLabel(year ? "year" : "month");
    state.counters["rows"] = rows;
    state.counters["sum"] = sum;
    state.counters["first_ms"] = median(first);
    state.counters["all_ms"] = median(all);
    state.counters["totals_ms"] = median(totals);
}
BENCHMARK(BM_MaterialLinesShown)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
