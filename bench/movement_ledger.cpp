// The movement ledger and the movement statistics on ten years of trade (20,000 products, 100,000
// documents, 990,000 trade lines) with stock documents, requisitions and production orders beside them;
// one product (P00001) holds 2 % of every kind of line. Measured: a typical product's ledger over ten years
// (about 50 lines), the busy product's ledger for one month and for ten years (each the window's 查询: the
// rebuild and the grid's list read again), and the statistics tab's 查询 for one month and one year.
// The database is made once under benchFolder("movement_ledger") and kept for later runs.
#include <benchmark/benchmark.h>

#include <QDialog>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "stockquery/dqkccx.h"
#include "stockquery/jthckzjsp.h"
#include "stockquery/kcbdmx.h"
#include "stockquery/ledgerdocument.h"
#include "app/vornpreview.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

const QString kBusy = benchdb::productCode(1);
const QString kTypical = benchdb::productCode(12345);

class BenchUi : public ui::Ui {
public:
    ui::Answer message(const ui::Message& m) override {
        fprintf(stderr, "%s\n", qPrintable(m.text));
        return ui::Answer::Ok;
    }
    int modal(QDialog*) override { return QDialog::Rejected; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

// Every 50th line of a kind is the busy product's, the others spread over all products.
QString lineProduct(long long n, int products) {
    return n % 50 == 0 ? kBusy : benchdb::productCode(int((n * 7919) % products));
}

QString dayOf(int i, int count) {
    static const QDate first(2015, 1, 1);
    static const int days = int(first.daysTo(QDate(2024, 12, 31))) + 1;
    return first.addDays(qint64(i) * days / count).toString(QStringLiteral("yyyy-MM-dd"));
}

QString number(const char* prefix, const QString& day, int i) {
    return QLatin1String(prefix) + day.mid(2, 2) + day.mid(5, 2) + day.mid(8, 2) +
           QStringLiteral("%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
}

void insertStockDocuments(db::Connection& c, int products) {
    db::Transaction t(c);
    c.exec("insert into [仓库] ([仓库名称]) values('二号库')");
    long long n = 0;
    // transfers and requisitions: 5,000 of each with 4 lines
    for (int i = 0; i < 5000; ++i) {
        const QString day = dayOf(i, 5000);
        for (const bool transfer : {true, false}) {
            const QString no = number(transfer ? "DB" : "LT", day, i);
            c.execute(transfer ? "insert into [调拨单] ([调拨单号],[调出仓库],[调入仓库],[调拨日期],[经办人],[操作员]) "
                                 "values(:n,'主仓库','二号库',:d,'张三','超级用户')"
                               : "insert into [领退单] ([领退单号],[领出仓库],[领入仓库],[领退日期],[经办人],[操作员]) "
                                 "values(:n,'主仓库','二号库',:d,'张三','超级用户')",
                      {{"n", no}, {"d", day}});
            for (int l = 0; l < 4; ++l)
                c.execute(transfer ? "insert into [调拨单明细] ([调拨日期],[调拨单号],[商品编号],[商品名称],[数量],[单位]) "
                                     "values(:d,:n,:c,'商品',:q,'个')"
                                   : "insert into [领退单明细] ([领退日期],[领退单号],[商品编号],[商品名称],[数量],[单位]) "
                                     "values(:d,:n,:c,'商品',:q,'个')",
                          {{"d", day}, {"n", no}, {"c", lineProduct(n++, products)}, {"q", 1 + l}});
        }
    }
    // losses and overflows: 3,000 of each with 4 lines
    for (int i = 0; i < 3000; ++i) {
        const QString day = dayOf(i, 3000);
        for (const auto& [prefix, kind] : {std::pair{"BS", "报损"}, std::pair{"BY", "报溢"}}) {
            const QString no = number(prefix, day, i), k = QString::fromUtf8(kind);
            c.execute(QStringLiteral("insert into [%1单] ([%1单号],[%1日期],[仓库名称],[经办人],[操作员]) "
                                     "values(:n,:d,'主仓库','张三','超级用户')").arg(k),
                      {{"n", no}, {"d", day}});
            for (int l = 0; l < 4; ++l)
                c.execute(QStringLiteral("insert into [%1单明细] ([%1日期],[%1单号],[商品编号],[商品名称],[单价],"
                                         "[数量],[总金额]) values(:d,:n,:c,'商品',2,:q,:a)").arg(k),
                          {{"d", day}, {"n", no}, {"c", lineProduct(n++, products)}, {"q", 1 + l}, {"a", 2 + 2 * l}});
        }
    }
    // splits and bundles: 2,000 of each with 3 parts
    for (int i = 0; i < 2000; ++i) {
        const QString day = dayOf(i, 2000);
        for (const auto& [prefix, kind] : {std::pair{"CF", "拆分"}, std::pair{"KB", "捆绑"}}) {
            const QString no = number(prefix, day, i), k = QString::fromUtf8(kind);
            c.execute(QStringLiteral("insert into [%1单] ([%1单号],[%1日期],[仓库名称],[商品编号],[商品名称],[成本价],"
                                     "[数量],[总金额],[经办人],[操作员]) values(:n,:d,'主仓库',:c,'商品',3,1,3,"
                                     "'张三','超级用户')").arg(k),
                      {{"n", no}, {"d", day}, {"c", lineProduct(n++, products)}});
            for (int l = 0; l < 3; ++l)
                c.execute(QStringLiteral("insert into [%1单明细] ([%1日期],[%1单号],[商品编号],[商品名称],[单价],"
                                         "[数量],[总金额]) values(:d,:n,:c,'商品',1,1,1)").arg(k),
                          {{"d", day}, {"n", no}, {"c", lineProduct(n++, products)}});
        }
    }
    // production orders: 5,000 audited, 2 products of 3 materials each
    for (int i = 0; i < 5000; ++i) {
        const QString day = dayOf(i, 5000), no = number("JG", day, i);
        c.execute("insert into [生产单] ([单据号],[开单日期],[状态],[仓库名称],[经办人],[操作员]) "
                  "values(:n,:d,'已审核','主仓库','张三','超级用户')",
                  {{"n", no}, {"d", day}});
        for (int l = 0; l < 2; ++l) {
            c.execute("insert into [生产单明细] ([单据号],[商品编号],[商品名称],[单位],[单价],[数量],[总成本]) "
                      "values(:n,:c,'商品','个',4,2,8)",
                      {{"n", no}, {"c", lineProduct(n++, products)}});
            for (int m = 0; m < 3; ++m)
                c.execute("insert into [生产单配料明细] ([单据号],[配料编号],[配料名称],[配料数量],[生产数量],[仓库]) "
                          "values(:n,:c,'配料',0.5,2,'主仓库')",
                          {{"n", no}, {"c", lineProduct(n++, products)}});
        }
    }
    // the busy product's share of the trade lines
    c.exec("update [单据明细] set [商品编号]=:c where [编号]%50=0", {{"c", kBusy}});
    t.commit();
}

struct Setup {
    Setup() {
        const QString folder = benchdb::benchFolder("movement_ledger");
        if (benchdb::connectProgramFolder(folder, QStringLiteral("bench-ledger-key"))) {
            auto& c = korvexsDMForm().mainADOC;
            benchdb::TenYears t;
            const long long lines = benchdb::insertTenYears(c, t);
            insertStockDocuments(c, t.products);
            c.exec("analyze");
            fprintf(stderr, "generated %lld trade lines\n", lines);
        }
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The ledger window's 查询 for one product and period, as the operator presses it.
void runLedger(benchmark::State& state, const QString& code, const QString& from, const QString& to) {
    setup();
    auto& w = forms::get<TkcbdmxForm>();
    w.LedgerProductCode = code;
    w.DateEdit1->setDateText(from);
    w.DateEdit2->setDateText(to);
    for (auto _ : state) w.BitBtn1Click();
    state.counters["rows"] = korvexsDMForm().ADODS_kcbdmx.recordCount();
}

void BM_LedgerTypicalProductTenYears(benchmark::State& s) { runLedger(s, kTypical, "2015-01-01", "2024-12-31"); }
void BM_LedgerBusyProductOneMonth(benchmark::State& s) { runLedger(s, kBusy, "2020-06-01", "2020-06-30"); }
void BM_LedgerBusyProductTenYears(benchmark::State& s) { runLedger(s, kBusy, "2015-01-01", "2024-12-31"); }
BENCHMARK(BM_LedgerTypicalProductTenYears)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LedgerBusyProductOneMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LedgerBusyProductTenYears)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The statistics tab's 查询 (rebuild, list read, grid set up).
void runStatistics(benchmark::State& state, const QString& from, const QString& to) {
    setup();
    auto& w = forms::get<TdqkccxForm>();
    static bool opened = false;
    if (!opened) w.OpenStockQuery(QStringLiteral("库存商品变动查询"));
    opened = true;
    w.DateEdit1->setDateText(from);
    w.DateEdit2->setDateText(to);
    for (auto _ : state) w.BitBtn4Click();
    state.counters["rows"] = korvexsDMForm().ADODS_spbdtj.recordCount();
}

void BM_StatisticsOneMonth(benchmark::State& s) { runStatistics(s, "2020-06-01", "2020-06-30"); }
void BM_StatisticsOneYear(benchmark::State& s) { runStatistics(s, "2020-01-01", "2020-12-31"); }
BENCHMARK(BM_StatisticsOneMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StatisticsOneYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The reference picker's 全部: every product with its net sales of 30 days, in one grouped statement.
void BM_ReferencePickerAll(benchmark::State& state) {
    setup();
    auto& p = forms::get<TjhckzjspForm>();
    p.DateEdit1->setDateText(QStringLiteral("2020-06-01"));
    p.DateEdit2->setDateText(QStringLiteral("2020-06-30"));
    for (auto _ : state) p.BitBtn2Click();
    state.counters["rows"] = korvexsDMForm().ADODS_jthsp.recordCount();
}
BENCHMARK(BM_ReferencePickerAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 查看单据 of a ledger row: an 11-line receipt read and previewed (the preview window closed after each).
void BM_LedgerDocumentView(benchmark::State& state) {
    setup();
    const QString number = korvexsDMForm()
                               .mainADOC.scalar(QStringLiteral("select min([单据号]) from [单据汇总] where [单据号] like 'CJ2006%'"))
                               .toString();
    for (auto _ : state) {
        ShowLedgerDocument(number);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TVornPreview*>(w)) delete w;
    }
    state.SetLabel(number.toStdString());
}
BENCHMARK(BM_LedgerDocumentView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
