// The bills of materials on a database of 20,000 products (a tenth finished, a tenth semi-finished, each
// made product with a bill of five materials; one with 50): opening the bill-of-materials window, opening
// the editor on the 50-line bill, one keystroke in its material search, and saving that bill from the
// editor. The database is made afresh under a temporary folder.
#include <benchmark/benchmark.h>

#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "production/cppl.h"
#include "production/plnr.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kCategories = 200;
constexpr int kBigBillLines = 50;

// The operator of the benchmark: every window shown returns at once, every question is answered OK.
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

// Product i is made (成品 when i % 10 == 0, 半成品 when i % 10 == 1) or a raw material. Made product i
// consumes raw materials i + 2, i + 12, i + 22 ...: five of them, and 50 for product 0.
QString bigBillProduct() { return productCode(0); }

void generate(db::Connection& c) {
    db::Transaction t(c);
    benchdb::insertCategories(c, kCategories, 20);
    benchdb::insertStockedProducts(c, kProducts, {[](int i) { return QVariant(1 + i % kCategories); }, {}});
    c.exec("update [商品信息] set [商品类型]=case (cast(substr([商品编号],2) as integer) % 10) "
           "when 0 then '成品' when 1 then '半成品' else '原材料' end");
    for (int i = 0; i < kProducts; i += 10)
        for (int made : {i, i + 1}) {
            const int lines = made == 0 ? kBigBillLines : 5;
            for (int l = 0; l < lines; ++l)
                c.exec("insert into [产品配料] values(:p,:m,'材料','原材料',:q,'主仓库')",
                       {{"p", productCode(made)}, {"m", productCode((made + 2 + l * 10) % kProducts)}, {"q", 1 + l % 3}});
        }
    t.commit();
}

struct Setup {
    QTemporaryDir dir;
    Setup() {
        benchdb::connectProgramFolder(dir.path(), QStringLiteral("bench-bom-key"));
        generate(korvexsDMForm().mainADOC);
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_OpenBillOfMaterialsWindow(benchmark::State& state) {
    setup();
    auto& w = forms::get<TcpplForm>();
    for (auto _ : state) {
        w.OpenWindow();   // the modal showing returns at once
        state.PauseTiming();
        w.reject();       // lists closed, filter cleared, as 退出 leaves them
        state.ResumeTiming();
    }
    state.counters["products"] = kProducts;
}
BENCHMARK(BM_OpenBillOfMaterialsWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenEditorOn50LineBill(benchmark::State& state) {
    setup();
    auto& e = forms::get<TplnrForm>();
    for (auto _ : state) {
        e.OpenEditor(bigBillProduct());
        state.PauseTiming();
        if (korvexsDMForm().ADODS_tmppld.recordCount() != kBigBillLines) state.SkipWithError("the bill was not loaded");
        e.reject();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenEditorOn50LineBill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MaterialSearchKeystroke(benchmark::State& state) {
    setup();
    auto& e = forms::get<TplnrForm>();
    e.OpenEditor(bigBillProduct());
    bool longer = false;
    for (auto _ : state) {
        // One character typed or taken back: "商品12" and "商品123" each leave hundreds of materials.
        longer = !longer;
        e.Edit2->setText(longer ? QStringLiteral("商品123") : QStringLiteral("商品12"));
    }
    e.reject();
}
BENCHMARK(BM_MaterialSearchKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Save50LineBill(benchmark::State& state) {
    setup();
    auto& w = forms::get<TcpplForm>();
    auto& e = forms::get<TplnrForm>();
    w.OpenWindow();   // the save refreshes its lines
    for (auto _ : state) {
        state.PauseTiming();
        e.OpenEditor(bigBillProduct());
        state.ResumeTiming();
        if (!e.BitBtn4Click()) state.SkipWithError("the bill was not saved");
    }
    w.reject();
    const int stored = korvexsDMForm().mainADOC
                           .scalar("select count(*) from [产品配料] where [产品编号]=:p", {{"p", bigBillProduct()}})
                           .toInt();
    if (stored != kBigBillLines) state.SkipWithError("the bill lost lines");
}
BENCHMARK(BM_Save50LineBill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
