// The current-stock window on 20,000 products in 5 warehouses (100,000 stock rows): the opening with the
// all-warehouse list, a one-warehouse refresh (with the (收货仓库, 商品编号) index and, for comparison, with
// an index on 收货仓库 alone), a filter step over the open list, and a whole 查询 with a name typed.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "stockquery/dqkccx.h"
#include "stockquery/kcbj.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
const QStringList kOtherWarehouses = {QStringLiteral("二号库"), QStringLiteral("三号库"), QStringLiteral("四号库"),
                                      QStringLiteral("五号库")};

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

void generate(db::Connection& c) {
    db::Transaction t(c);
    benchdb::insertCategories(c, 200, 20);
    benchdb::insertStockedProducts(c, kProducts, {[](int i) { return QVariant(1 + i % 200); }, {}});
    for (const QString& w : kOtherWarehouses) {
        c.exec("insert into [仓库] ([仓库名称]) values(:w)", {{"w", w}});
        for (int i = 0; i < kProducts; ++i)
            c.execute("insert into [商品库存] values(:c,:w,0,:q,1)",
                      {{"c", benchdb::productCode(i)}, {"w", w}, {"q", i % 7}});
    }
    // a lower limit of 2: the rows holding 0 or 1 (about 23,000 of the 100,000) are below it
    c.exec("update [商品信息] set [最低库存]=2");
    t.commit();
    c.exec("analyze");
}

struct Setup {
    QTemporaryDir dir;
    Setup() {
        benchdb::connectProgramFolder(dir.path(), QStringLiteral("bench-stockquery-key"));
        generate(korvexsDMForm().mainADOC);
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The window prepared as an opener leaves it (the modal showing answered at once), its lists still open.
TdqkccxForm& preparedWindow() {
    setup();
    auto& w = forms::get<TdqkccxForm>();
    w.OpenStockQuery(QStringLiteral("当前库存查询"));
    return w;
}

void BM_OpenWithAllWarehouseList(benchmark::State& state) {
    auto& w = preparedWindow();
    for (auto _ : state) w.OpenStockQuery(QStringLiteral("当前库存查询"));
    state.counters["rows"] = korvexsDMForm().ADODS_kcbdtj.recordCount();
}
BENCHMARK(BM_OpenWithAllWarehouseList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The parts of the opening that read: the all-warehouse list and the product tab's list.
void BM_ReadAllWarehouseList(benchmark::State& state) {
    preparedWindow();
    auto& list = korvexsDMForm().ADODS_kcbdtj;
    for (auto _ : state) {
        list.close();
        list.open();
    }
    state.counters["rows"] = list.recordCount();
}
BENCHMARK(BM_ReadAllWarehouseList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReadProductTabList(benchmark::State& state) {
    preparedWindow();
    auto& list = korvexsDMForm().ADODS_spxx;
    for (auto _ : state) {
        list.close();
        list.open();
    }
    state.counters["rows"] = list.recordCount();
}
BENCHMARK(BM_ReadProductTabList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Arg 0: the schema's (收货仓库, 商品编号) index; arg 1: an index on 收货仓库 alone, as before.
void BM_RefreshOneWarehouse(benchmark::State& state) {
    auto& w = preparedWindow();
    auto& c = korvexsDMForm().mainADOC;
    const bool single = state.range(0) == 1;
    c.exec("drop index [商品库存_收货仓库]");
    c.exec(single ? "create index [商品库存_收货仓库] on [商品库存] ([收货仓库])"
                  : "create index [商品库存_收货仓库] on [商品库存] ([收货仓库], [商品编号])");
    c.exec("analyze");
    w.ComboBox1->setCurrentText(QStringLiteral("三号库"));
    for (auto _ : state) w.ComboBox1Change();
    state.counters["rows"] = korvexsDMForm().ADOQ_kcbdtjX.recordCount();
    if (single) {
        c.exec("drop index [商品库存_收货仓库]");
        c.exec("create index [商品库存_收货仓库] on [商品库存] ([收货仓库], [商品编号])");
    }
}
BENCHMARK(BM_RefreshOneWarehouse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FilterStep(benchmark::State& state) {
    auto& w = preparedWindow();
    w.ComboBox1->setCurrentIndex(0);
    w.CategoryId = 7;
    w.Edit2->setText(QStringLiteral("商品1"));
    w.Edit6->setText(QStringLiteral("标准"));
    for (auto _ : state) w.ApplyStockFilter();
    state.counters["shown"] = korvexsDMForm().ADODS_kcbdtj.recordCount();
    w.CategoryId = -1;
    w.Edit2->clear();
    w.Edit6->clear();
}
BENCHMARK(BM_FilterStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_QueryAllWarehousesWithName(benchmark::State& state) {
    auto& w = preparedWindow();
    w.ComboBox1->setCurrentIndex(0);
    w.Edit2->setText(QStringLiteral("商品1"));
    for (auto _ : state) w.BitBtn2->click();
    state.counters["shown"] = korvexsDMForm().ADODS_kcbdtj.recordCount();
    w.Edit2->clear();
}
BENCHMARK(BM_QueryAllWarehousesWithName)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The stock alert's opening: the rows below their limit over 100,000 stock rows, the detail emptied.
void BM_AlertOpening(benchmark::State& state) {
    setup();
    auto& w = forms::get<TkcbjForm>();
    for (auto _ : state) w.OpenAlert();
    state.counters["rows"] = korvexsDMForm().ADODS_kcbj.recordCount();
}
BENCHMARK(BM_AlertOpening)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
