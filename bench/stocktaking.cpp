// Stocktaking on a warehouse of 20,000 stock rows: the window's save of a sheet counting all 20,000
// products, posting such a sheet to stock, and building the not-counted list of a sheet that counted every
// other product. The database is made afresh under a temporary folder.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "stockdocs/sppd.h"
#include "stockdocs/stockdoc.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;

class BenchUi : public ui::Ui {
public:
    ui::Answer message(const ui::Message& m) override {
        if (m.icon == ui::Icon::Error) fprintf(stderr, "%s\n", qPrintable(m.text));
        return ui::Answer::Ok;
    }
    int modal(QDialog*) override { return QDialog::Rejected; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

using benchdb::productCode;

struct Setup {
    QTemporaryDir dir;
    Setup() {
        benchdb::connectProgramFolder(dir.path(), QStringLiteral("bench-stocktaking-key"));
        auto& c = korvexsDMForm().mainADOC;
        db::Transaction t(c);
        benchdb::insertStockedProducts(c, kProducts);
        t.commit();
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// A sheet of 主仓库 counting every `step`-th product, one below its book quantity.
StocktakingSheet sheet(int step) {
    StocktakingSheet s;
    s.date = QStringLiteral("2024-05-01");
    s.warehouse = QStringLiteral("主仓库");
    s.operatorName = QStringLiteral("超级用户");
    for (int i = 0; i < kProducts; i += step)
        s.lines.push_back({productCode(i), QStringLiteral("商品%1").arg(i), QStringLiteral("个"), QStringLiteral("标准"),
                           QString(), 99, 100});
    return s;
}

void BM_SaveSheetOf20000Lines(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    auto& c = dm.mainADOC;
    auto& w = forms::get<TsppdForm>();
    w.OpenStocktaking();   // the modal showing is answered at once
    const int before = c.scalar("select count(*) from [盘点单]").toInt();
    int rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dm.ADODS_tmppdsp.close();
        {
            db::Transaction t(c);
            c.exec("delete from [临时盘点商品]");
            c.exec("insert into [临时盘点商品] select [商品库存].[商品编号],[商品名称],[单位],[数量],[数量]-1,[规格型号],[颜色] "
                   "from [商品库存],[商品信息] where [商品库存].[商品编号]=[商品信息].[商品编号] and [收货仓库]='主仓库'");
            t.commit();
        }
        dm.ADODS_tmppdsp.open();
        w.ComboBox1->setCurrentText(QStringLiteral("主仓库"));
        ++rounds;
        state.ResumeTiming();
        w.BitBtn3->click();
    }
    if (c.scalar("select count(*) from [盘点单]").toInt() - before != rounds) state.SkipWithError("a sheet was not saved");
    state.counters["lines"] = c.scalar("select count(*) from [盘点商品]").toInt() / std::max(rounds, 1);
    // the next benchmarks start from sheets of their own
    c.exec("delete from [盘点商品]");
    c.exec("delete from [盘点单]");
}
BENCHMARK(BM_SaveSheetOf20000Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The save alone, as the window hands it over: number, header and 20,000 lines in one transaction.
void BM_SaveSheetOf20000LinesData(benchmark::State& state) {
    setup();
    auto& c = korvexsDMForm().mainADOC;
    const StocktakingSheet s = sheet(1);
    for (auto _ : state) SaveStocktakingSheet(c, s);
    c.exec("delete from [盘点商品]");
    c.exec("delete from [盘点单]");
}
BENCHMARK(BM_SaveSheetOf20000LinesData)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PostSheetOf20000Lines(benchmark::State& state) {
    setup();
    auto& c = korvexsDMForm().mainADOC;
    const StocktakingSheet s = sheet(1);
    for (auto _ : state) {
        state.PauseTiming();
        const QString number = SaveStocktakingSheet(c, s);
        state.ResumeTiming();
        ApplyStocktakingSheet(c, number);
    }
    state.counters["rows"] = c.scalar("select count(*) from [商品库存] where [收货仓库]='主仓库' and [数量]=99").toInt();
    c.exec("delete from [盘点商品]");
    c.exec("delete from [盘点单]");
}
BENCHMARK(BM_PostSheetOf20000Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_NotCountedListOf20000StockRows(benchmark::State& state) {
    setup();
    auto& c = korvexsDMForm().mainADOC;
    const QString number = SaveStocktakingSheet(c, sheet(2));
    int rows = 0;
    for (auto _ : state) rows = BuildNotCountedList(c, number);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_NotCountedListOf20000StockRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
