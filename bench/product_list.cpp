// The product list over 20,000 products: opening the window to its first painted screen, and one search
// keystroke (filter plus repaint of the grid). The generated program folder is kept under /tmp.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

#include "benchdb.h"
#include "data/korvexsDM.h"
#include "db/connection.h"
#include "master/spxxsz.h"
#include "ui/datagrid.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kCategories = 100;
const QString kFolder = benchdb::benchFolder("korvexs-bench-products");
// A throw-away file made by this program alone; its key protects nothing.
const QString kKey = QStringLiteral("bench-products-key");

void generate(db::Connection& c) {
    QElapsedTimer t;
    t.start();
    db::Transaction tx(c);
    benchdb::insertCategories(c, kCategories, 10);
    for (int i = 0; i < kProducts; ++i)
        c.exec("insert into [商品信息] ([商品编号],[商品名称],[禁用],[单位],[规格型号],[颜色],[最低库存],[预设进价],"
               "[预设售价],[最近进价],[成本价],[生产厂商],[备注],[类别编号],[提成金额],[库存数量],[销售总数],[销售总额],"
               "[商品图片],[商品类型]) values(:c,:n,:d,'个','标准','红',5,:p,:s,:p,:p,'某某厂','',:k,0,100,0,0,'','成品')",
               {{"c", QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                {"n", QStringLiteral("商品%1").arg(i)},
                {"d", i % 20 == 0 ? "是" : "否"},
                {"p", 1.0 + i % 97},
                {"s", 2.0 + i % 97},
                {"k", 11 + i % 90}});
    tx.commit();
    std::printf("generated %d products in %.1f s\n", kProducts, t.elapsed() / 1000.0);
}

void connectModule() {
    static bool done = false;
    if (done) return;
    done = true;
    if (benchdb::connectProgramFolder(kFolder, kKey)) generate(korvexsDMForm().mainADOC);
}

// Shows the window, paints it once and leaves: what the operator waits for after pressing the button.
class ShowOnce : public ui::Ui {
public:
    ui::Answer message(const ui::Message&) override { return ui::Answer::Ok; }
    int modal(QDialog* dialog) override {
        dialog->show();
        benchmark::DoNotOptimize(dialog->grab());
        dialog->done(QDialog::Rejected);
        return QDialog::Rejected;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

void BM_OpenProductList(benchmark::State& state) {
    connectModule();
    ui::install(std::make_shared<ShowOnce>());
    auto& form = forms::get<TspxxszForm>();
    form.resize(1000, 700);
    for (auto _ : state) form.Open();
    ui::install(nullptr);
}
BENCHMARK(BM_OpenProductList)->Unit(benchmark::kMillisecond);

// One keystroke of a search typed into the open list: the filter over every product, then the grid's
// repaint. The texts cycle through a name and a code being typed, and the field emptied again.
void BM_SearchKeystroke(benchmark::State& state) {
    connectModule();
    auto& form = forms::get<TspxxszForm>();
    form.resize(1000, 700);
    auto& spxx = korvexsDMForm().ADODS_spxx;
    spxx.close();
    spxx.open();
    form.ApplyGridLayout();
    form.show();
    const QStringList texts{"商", "商品", "商品1", "商品12", "商品123", "", "0", "01", "012", "0123", ""};
    int i = 0;
    for (auto _ : state) {
        form.Edit2->setText(texts[i++ % texts.size()]);
        benchmark::DoNotOptimize(form.DBGrid1->viewport()->grab());
    }
    form.done(QDialog::Rejected);
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
