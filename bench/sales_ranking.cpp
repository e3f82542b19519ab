// The sales ranking on three years of sales (20,000 products, 3,000 customers, 90,910 audited sales and
// customer returns of 11 lines, 1,000,010 lines, 2022-01-01 … 2024-12-31), the documents alternating
// between 主仓库 and 二号库, every product stocked in 主仓库 and every other one in 二号库 too. Measured: the
// window's 查询 (the ranking read and the grid and chart set up) for one year and one month, over all
// warehouses and over one, and the customer ranking for one month and one year.
// The database is made once under benchFolder("sales_ranking") and kept for later runs.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDialog>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "statistics/xsspph.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

// Measures the sales ranking in three ways over the same data: through the window's buttons,
// through the data module's datasets alone, and through SQL statements that group the lines
// themselves. Every benchmark goes through window(), whose first call connects, generates if
// needed, and prepares the one form they all share. The run functions then set the period and
// warehouse, repeat only the read inside the loop, and report the number of rows, so that rows as
// well as times can be compared between the ways. Nothing is written after generation, so the
// order of the benchmarks does not alter the data.
constexpr int kProducts = 20000;
constexpr int kCustomers = 3000;
constexpr int kDocuments = 90910;
constexpr int kLines = 11;

class BenchUi : public ui::Ui {
public:
    // Prints every message, whatever its icon, since the answer itself is always OK and leaves no
    // trace.
    ui::Answer message(const ui::Message& m) override {
        fprintf(stderr, "%s\n", qPrintable(m.text));
        return ui::Answer::Ok;
    }
    int modal(QDialog*) override { return QDialog::Rejected; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

// Every tenth document a customer return with negative lines.
long long insertSales(db::Connection& c) {
    db::Transaction t(c);
    benchdb::insertStockedProducts(c, kProducts);
    c.exec("insert into [仓库] ([仓库名称]) values('二号库')");
    // Only even products get stock in 二号库, which is why a ranking joined to that warehouse's stock
    // leaves out the odd ones sold there.
    for (int i = 0; i < kProducts; i += 2)
        c.execute("insert into [商品库存] values(:c,'二号库',50,50,1)", {{"c", benchdb::productCode(i)}});
    const QDate first(2022, 1, 1);
    // daysTo leaves out the first day, hence the + 1: 1,095 + 1 = 1,096 days, 2024 being a leap
    // year.
    const int days = int(first.daysTo(QDate(2024, 12, 31))) + 1;
    long long n = 0;
    for (int d = 0; d < kDocuments; ++d) {
        // Spreads the documents evenly, about 83 a day: d = 0 falls on the first day and d = 90909
        // on day 1,095, which is 2024-12-31. Dates in year-month-day text sort in date order, so
        // the queries can compare them as text.
        const QString day = first.addDays(qint64(d) * days / kDocuments).toString(QStringLiteral("yyyy-MM-dd"));
        // These d are all odd, so every return belongs to 二号库 by the warehouse rule below.
        const bool back = d % 10 == 9;
        const QString no = QStringLiteral("%1%2").arg(back ? "XT" : "XS").arg(d, 8, 10, QLatin1Char('0'));
        // Stepping by 7, which shares no factor with 3,000, gives each customer one document in
        // every 3,000: d = 428 gives customer 2996 and d = 429 customer 3.
        c.execute("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[经办人],[操作员],"
                  "[业务类型],[客户对象]) values(:n,:d,'已审核',:p,:w,'张三','超级用户',:k,2)",
                  {{"n", no},
                   {"d", day},
                   {"p", benchdb::customerName(int((d * 7L) % kCustomers))},
                   {"w", d % 2 ? QStringLiteral("二号库") : QStringLiteral("主仓库")},
                   {"k", back ? QStringLiteral("销售退货") : QStringLiteral("商品销售")}});
        const double sign = back ? -1 : 1;
        // n runs on across documents, so each one continues the product sequence where the last
        // stopped; at the end it is the number of lines.
        for (int l = 0; l < kLines; ++l, ++n) {
            // Any 20,000 lines in a row touch every product once, in scattered order. The product
            // reaches nearly 8 thousand million, so n must stay a 64-bit type.
            const int p = int((n * 7919) % kProducts);
            const double qty = sign * (1 + l % 4), price = 1.0 + p % 97;
            c.execute("insert into [单据明细] ([单据号],[商品编号],[商品名称],[单位],[单价],[折扣率],[数量],[总金额]) "
                      "values(:n,:c,:m,'个',:p,1,:q,:a)",
                      {{"n", no}, {"c", benchdb::productCode(p)}, {"m", QStringLiteral("商品%1").arg(p)},
                       {"p", price * 1.2}, {"q", qty}, {"a", qty * price * 1.2}});
        }
    }
    t.commit();
    return n;
}

TxsspphForm& window() {
    // The lambda runs once, at the first call. Its steps depend on their order: data before the
    // form reads it, and the answers installed before OpenRanking asks for its modal showing.
    static TxsspphForm* w = [] {
        const QString folder = benchdb::benchFolder("sales_ranking");
        if (benchdb::connectProgramFolder(folder, QStringLiteral("bench-ranking-key"))) {
            auto& c = korvexsDMForm().mainADOC;
            const long long lines = insertSales(c);
            // Gathers the statistics from which SQLite chooses its query plans, so it has to
            // follow the inserts. They are stored in the database and serve later runs as well.
            c.exec("analyze");
            fprintf(stderr, "generated %lld lines\n", lines);
        }
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
        auto& f = forms::get<TxsspphForm>();
        f.OpenRanking();   // modal refused by the bench's answers: the window is prepared, not shown
        return &f;
    }();
    return *w;
}

void runProducts(benchmark::State& state, const QString& warehouse, const QString& from, const QString& to) {
    auto& w = window();
    // An empty name selects the first entry, used for all warehouses; findText would give -1, no
    // selection, for a name not in the list.
    w.ComboBox1->setCurrentIndex(warehouse.isEmpty() ? 0 : w.ComboBox1->findText(warehouse));
    w.DateEdit1->setDateText(from);
    w.DateEdit2->setDateText(to);
    // The controls keep their values, so every click repeats the same query.
    for (auto _ : state) w.BitBtn1Click();
    state.counters["rows"] = w.ProductRows().recordCount();
}

void runCustomers(benchmark::State& state, const QString& from, const QString& to) {
    auto& w = window();
    // The customer ranking has its own pair of dates, so it leaves those of the product ranking
    // untouched.
    w.DateEdit3->setDateText(from);
    w.DateEdit4->setDateText(to);
    for (auto _ : state) w.BitBtn2Click();
    state.counters["rows"] = korvexsDMForm().ADOQ_khxsph.recordCount();
}

// The ranking's dataset alone, read with no window, for where the time goes.
void BM_RankingOneYearDatasetOnly(benchmark::State& state) {
    // Called for its effect alone: without it there would be no connection and no data to read.
    window();
    auto& ds = korvexsDMForm().ADOQ_spxsph;
    for (auto _ : state) korvexsDMForm().OpenRanking(ds, QStringLiteral("2023-01-01"), QStringLiteral("2023-12-31"));
    state.counters["rows"] = ds.recordCount();
}
BENCHMARK(BM_RankingOneYearDatasetOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The former statements, the lines grouped by SQL, for the figures before and after side by side.
const QString kGroupedLines = QStringLiteral(
    "from [单据汇总] h join [单据明细] l on l.[单据号]=h.[单据号] where h.[状态]='已审核' "
    "and h.[业务类型] in ('商品销售','销售退货') and h.[开单日期]>=:d1 and h.[开单日期]<=:d2");
// Lines are grouped before the product is joined, so the join runs once per group, not per line.
// Grouping by code and name gives a product sold under two names two rows. Returned lines are
// negative and net off in the sums; profit is sales less quantity times the product's present
// cost, a missing cost counting as 0. kGroupedLines must stay defined above, since these constants
// are initialised in order.
const QString kGroupedProducts = QStringLiteral(
    "select s.[商品编号],s.[商品名称],s.[销售数量],s.[总销售额],p.[库存数量] as [当前库存量],"
    "(s.[总销售额]-s.[销售数量]*ifnull(p.[成本价],0)) as [销售利润] from (select l.[商品编号] as [商品编号],"
    "l.[商品名称] as [商品名称],total(l.[数量]) as [销售数量],total(l.[总金额]) as [总销售额] ") + kGroupedLines +
    QStringLiteral(" group by l.[商品编号],l.[商品名称]) s join [商品信息] p on p.[商品编号]=s.[商品编号] "
                   "order by s.[销售数量] desc,s.[商品编号],s.[商品名称]");
// :ckmc stands in two places, the document's warehouse and the stock row, and one binding by name
// serves both. The inner join on stock drops products that have no stock row in that warehouse.
const QString kGroupedWarehouse = QStringLiteral(
    "select s.[商品编号],s.[商品名称],s.[销售数量],s.[总销售额],k.[数量] as [当前库存量],"
    "(s.[总销售额]-s.[销售数量]*ifnull(p.[成本价],0)) as [销售利润] from (select l.[商品编号] as [商品编号],"
    "l.[商品名称] as [商品名称],total(l.[数量]) as [销售数量],total(l.[总金额]) as [总销售额] ") + kGroupedLines +
    QStringLiteral(" and h.[仓库名称]=:ckmc group by l.[商品编号],l.[商品名称]) s join [商品信息] p on "
                   "p.[商品编号]=s.[商品编号] join [商品库存] k on k.[商品编号]=s.[商品编号] and k.[收货仓库]=:ckmc "
                   "order by s.[销售数量] desc,s.[商品编号],s.[商品名称]");
// With the customer in the grouping, a product has one row for each customer who bought it; there
// is no stock column.
const QString kGroupedCustomers = QStringLiteral(
    "select s.[商品编号],s.[商品名称],s.[客户名称],s.[销售数量],s.[总销售额],"
    "(s.[总销售额]-s.[销售数量]*ifnull(p.[成本价],0)) as [销售利润] from (select l.[商品编号] as [商品编号],"
    "l.[商品名称] as [商品名称],h.[客户名称] as [客户名称],total(l.[数量]) as [销售数量],"
    "total(l.[总金额]) as [总销售额] ") + kGroupedLines +
    QStringLiteral(" group by l.[商品编号],l.[商品名称],h.[客户名称]) s join [商品信息] p on "
                   "p.[商品编号]=s.[商品编号] order by s.[销售数量] desc,s.[商品编号],s.[商品名称],s.[客户名称]");

void runGrouped(benchmark::State& state, const QString& sql, const QString& warehouse, const QString& from,
                const QString& to) {
    window();
    db::Dataset ds(&korvexsDMForm().mainADOC, sql);
    for (auto _ : state) {
        ds.close();
        // Bound only when a warehouse is given, as just one of the three statements contains
        // :ckmc.
        if (!warehouse.isEmpty()) ds.param(QStringLiteral("ckmc"), warehouse);
        ds.param(QStringLiteral("d1"), from).param(QStringLiteral("d2"), to).open();
    }
    state.counters["rows"] = ds.recordCount();
}
void BM_BeforeRankingOneYear(benchmark::State& s) { runGrouped(s, kGroupedProducts, {}, "2023-01-01", "2023-12-31"); }
void BM_BeforeRankingOneMonth(benchmark::State& s) { runGrouped(s, kGroupedProducts, {}, "2023-06-01", "2023-06-30"); }
void BM_BeforeOneWarehouseOneYear(benchmark::State& s) {
    runGrouped(s, kGroupedWarehouse, "二号库", "2023-01-01", "2023-12-31");
}
void BM_BeforeCustomersOneMonth(benchmark::State& s) {
    runGrouped(s, kGroupedCustomers, {}, "2023-06-01", "2023-06-30");
}
// The same read by the present datasets, with no window.
void runSummed(benchmark::State& state, db::Dataset& ds, const QString& warehouse, const QString& from,
               const QString& to) {
    // Prepares the database first; the dataset passed in belongs to the data module and is shared
    // with the window, so its rows stay open after the loop.
    window();
    for (auto _ : state) korvexsDMForm().OpenRanking(ds, from, to, warehouse);
    state.counters["rows"] = ds.recordCount();
}
void BM_AfterRankingOneYear(benchmark::State& s) {
    runSummed(s, korvexsDMForm().ADOQ_spxsph, {}, "2023-01-01", "2023-12-31");
}
void BM_AfterRankingOneMonth(benchmark::State& s) {
    runSummed(s, korvexsDMForm().ADOQ_spxsph, {}, "2023-06-01", "2023-06-30");
}
// Reads a dataset of its own, ADOQ_spxsphX, where the ranking over all warehouses uses
// ADOQ_spxsph.
void BM_AfterOneWarehouseOneYear(benchmark::State& s) {
    runSummed(s, korvexsDMForm().ADOQ_spxsphX, "二号库", "2023-01-01", "2023-12-31");
}
void BM_AfterCustomersOneMonth(benchmark::State& s) {
    runSummed(s, korvexsDMForm().ADOQ_khxsph, {}, "2023-06-01", "2023-06-30");
}
// Each Before benchmark has an After one with the same period and warehouse, to be read as a pair.
BENCHMARK(BM_BeforeRankingOneYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BeforeRankingOneMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BeforeOneWarehouseOneYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BeforeCustomersOneMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AfterRankingOneYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AfterRankingOneMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AfterOneWarehouseOneYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AfterCustomersOneMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// These go through the buttons, so next to the After figures for the same period they show what
// the window adds to the bare read.
void BM_RankingOneYear(benchmark::State& s) { runProducts(s, {}, "2023-01-01", "2023-12-31"); }
void BM_RankingOneMonth(benchmark::State& s) { runProducts(s, {}, "2023-06-01", "2023-06-30"); }
void BM_OneWarehouseOneYear(benchmark::State& s) { runProducts(s, "二号库", "2023-01-01", "2023-12-31"); }
void BM_CustomersOneMonth(benchmark::State& s) { runCustomers(s, "2023-06-01", "2023-06-30"); }
void BM_CustomersOneYear(benchmark::State& s) { runCustomers(s, "2023-01-01", "2023-12-31"); }
BENCHMARK(BM_RankingOneYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RankingOneMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OneWarehouseOneYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CustomersOneMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CustomersOneYear)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
