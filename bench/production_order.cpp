// The production order on a database of 20,000 products (a tenth finished, a tenth semi-finished, each
// made product with a bill of ten materials; one with 50): preparing the line dialog for the 50-material
// product, the whole-order material check of a 50-line order, saving that order audited, and opening the
// add-products dialog. The database is made afresh under a temporary folder.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDialog>
#include <QTemporaryDir>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "production/scd.h"
#include "production/scjgxgsp.h"
#include "production/scjgzjsp.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kBigBillLines = 50;
constexpr int kOrderLines = 50;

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

using benchdb::productCode;

// Made product i (i % 10 of 0 or 1) consumes raw materials i + 2, i + 12 …: ten of them, 50 for product 0.
void generate(db::Connection& c) {
    db::Transaction t(c);
    benchdb::insertCategories(c, 200, 20);
    benchdb::insertStockedProducts(c, kProducts, {[](int i) { return QVariant(1 + i % 200); }, {}});
    c.exec("update [商品信息] set [商品类型]=case (cast(substr([商品编号],2) as integer) % 10) "
           "when 0 then '成品' when 1 then '半成品' else '原材料' end");
    // enough stock that every saved order passes the check
    c.exec("update [商品库存] set [数量]=1000000000");
    for (int i = 0; i < kProducts; i += 10)
        for (int made : {i, i + 1}) {
            const int lines = made == 0 ? kBigBillLines : 10;
            for (int l = 0; l < lines; ++l)
                c.exec("insert into [产品配料] values(:p,:m,'材料','原材料',:q,'主仓库')",
                       {{"p", productCode(made)}, {"m", productCode((made + 2 + l * 10) % kProducts)}, {"q", 1 + l % 3}});
        }
    t.commit();
}

struct Setup {
    QTemporaryDir dir;
    Setup() {
        benchdb::connectProgramFolder(dir.path(), QStringLiteral("bench-production-key"));
        generate(korvexsDMForm().mainADOC);
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// 50 lines of made products 10, 20 … 500, quantity 2.
std::vector<ProductionLine> orderLines() {
    std::vector<ProductionLine> out;
    for (int i = 1; i <= kOrderLines; ++i) {
        ProductionLine l;
        l.serial = i;
        l.product = productCode(i * 10);
        l.name = QStringLiteral("商品%1").arg(i * 10);
        l.quantity = 2;
        l.unitCost = 3.5;
        l.totalCost = 7;
        out.push_back(l);
    }
    return out;
}

void BM_PrepareLineDialogFor50Materials(benchmark::State& state) {
    setup();
    for (auto _ : state) AddProductionPickLine(productCode(0));   // the modal showing returns at once
    if (forms::get<TscjgxgspForm>().Needs().size() != kBigBillLines) state.SkipWithError("the bill was not read");
}
BENCHMARK(BM_PrepareLineDialogFor50Materials)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WholeOrderMaterialCheck50x10(benchmark::State& state) {
    setup();
    auto& c = korvexsDMForm().mainADOC;
    std::vector<ProductionPosting> postings;
    for (const ProductionLine& l : orderLines()) {
        ProductionPosting p{l.product, QStringLiteral("主仓库"), l.quantity, l.unitCost, {}};
        for (const BomLine& m : ReadBillOfMaterials(l.product)) p.materials.push_back({m.material, m.warehouse, m.quantity});
        postings.push_back(std::move(p));
    }
    for (auto _ : state)
        if (CheckOrderMaterials(c, postings, PostingOrder::LineByLine)) state.SkipWithError("short");
}
BENCHMARK(BM_WholeOrderMaterialCheck50x10)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SaveAudited50LineOrder(benchmark::State& state) {
    setup();
    auto& c = korvexsDMForm().mainADOC;
    const auto lines = orderLines();
    const ProductionHeader h{QStringLiteral("2026-03-01"), QStringLiteral("主仓库"), QStringLiteral("张三"),
                             QStringLiteral("超级用户"), {}, true};
    int saved = 0;
    for (auto _ : state) {
        // a date per save keeps the serials within one day's 9999
        ProductionHeader d = h;
        d.date = QDate(2026, 1, 1).addDays(saved++ / 5000).toString(QStringLiteral("yyyy-MM-dd"));
        SaveProductionOrder(c, d, lines);
    }
}
BENCHMARK(BM_SaveAudited50LineOrder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenAddProductsOn20000Products(benchmark::State& state) {
    setup();
    auto& d = forms::get<TscjgzjspForm>();
    for (auto _ : state) {
        d.Open(kPickIntoWorkingLines);
        state.PauseTiming();
        d.reject();
        state.ResumeTiming();
    }
    state.counters["products"] = kProducts;
}
BENCHMARK(BM_OpenAddProductsOn20000Products)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
