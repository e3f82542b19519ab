// The product list over 2,000, 20,000 and 200,000 products: opening the window to its first painted
// screen, and one search keystroke (filter plus repaint of the grid). Each size has its own generated
// program folder, kept under /tmp (or $KORVEXS_BENCH_DIR). The summary prints medians per size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "benchdb.h"
#include "data/korvexsDM.h"
#include "db/connection.h"
#include "master/spxxsz.h"
#include "purchasing/cgjhzjsp.h"
#include "ui/datagrid.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kCategories = 100;
const int kSizes[] = {2000, 20000, 200000};
// A throw-away file made by this program alone; its key protects nothing.
const QString kKey = QStringLiteral("bench-products-key");

void generate(db::Connection& c, int products) {
    QElapsedTimer t;
    t.start();
    db::Transaction tx(c);
    benchdb::insertCategories(c, kCategories, 10);
    for (int i = 0; i < products; ++i)
        c.exec("insert into [商品信息] ([商品编号],[商品名称],[禁用],[单位],[规格型号],[颜色],[最低库存],[预设进价],"
               "[预设售价],[最近进价],[成本价],[生产厂商],[备注],[类别编号],[提成金额],[库存数量],[销售总数],[销售总额],"
               "[商品图片],[商品类型]) values(:c,:n,:d,'个','标准','红',5,:p,:s,:p,:p,'某某厂','',:k,0,100,0,0,'','成品')",
               {{"c", QStringLiteral("%1").arg(i + 1, products > 99999 ? 6 : 5, 10, QLatin1Char('0'))},
                {"n", QStringLiteral("商品%1").arg(i)},
                {"d", i % 20 == 0 ? "是" : "否"},
                {"p", 1.0 + i % 97},
                {"s", 2.0 + i % 97},
                {"k", 11 + i % 90}});
    tx.commit();
    std::printf("generated %d products in %.1f s\n", products, t.elapsed() / 1000.0);
}

// Connects the data module to the program folder of `products` products, made on first use.
void connectModule(int products) {
    static int connected = 0;
    if (connected == products) return;
    if (connected) korvexsDMForm().disconnect();
    connected = products;
    const QString folder = products == 20000 ? benchdb::benchFolder("korvexs-bench-products")
                                             : benchdb::benchFolder("korvexs-bench-products") + QString::number(products);
    if (benchdb::connectProgramFolder(folder, kKey)) generate(korvexsDMForm().mainADOC, products);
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

// The same, with `after` run on the shown window before it closes as the operator closes it: the
// reading steps, or a keystroke.
class ShowThen : public ShowOnce {
public:
    explicit ShowThen(std::function<void()> after) : after_(std::move(after)) {}
    int modal(QDialog* dialog) override {
        dialog->show();
        benchmark::DoNotOptimize(dialog->grab());
        after_();
        dialog->reject();   // as the close box leaves it: the add-items window drops its lists' filters
        return QDialog::Rejected;
    }

private:
    std::function<void()> after_;
};

// Runs the event loop until none of `lists` has rows left to read.
void readToTheEnd(std::initializer_list<db::Dataset*> lists) {
    for (;;) {
        bool reading = false;
        for (db::Dataset* l : lists) reading = reading || l->isReading();
        if (!reading) return;
        QApplication::processEvents();
    }
}

// Opens a window `open()` shows (painting its first screen) and, while it is shown, reads on through
// the steps until `lists` are read; then again with one keystroke `type()` right after the paint.
// Medians: first screen, all rows read, keystroke right after opening (it pays the rest of the read).
struct Opening {
    double first, all, key;
};
Opening measureOpening(const std::function<void()>& open, std::initializer_list<db::Dataset*> lists,
                       const std::function<void()>& type, int runs) {
    std::vector<double> first, all, key;
    QElapsedTimer t, k;
    for (int i = 0; i < runs; ++i) {
        ui::install(std::make_shared<ShowThen>([&] {
            first.push_back(t.nsecsElapsed() / 1e6);
            readToTheEnd(lists);
            all.push_back(t.nsecsElapsed() / 1e6);
        }));
        t.start();
        open();
        ui::install(std::make_shared<ShowThen>([&] {
            k.start();
            type();
            key.push_back(k.nsecsElapsed() / 1e6);
        }));
        open();
    }
    ui::install(nullptr);
    auto med = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {med(first), med(all), med(key)};
}

void BM_OpenProductList(benchmark::State& state) {
    connectModule(int(state.range(0)));
    ui::install(std::make_shared<ShowOnce>());
    auto& form = forms::get<TspxxszForm>();
    form.resize(1000, 700);
    for (auto _ : state) form.Open();
    ui::install(nullptr);
}
BENCHMARK(BM_OpenProductList)->Unit(benchmark::kMillisecond)->Arg(2000)->Arg(20000)->Arg(200000);

const QStringList kTyped{"商", "商品", "商品1", "商品12", "商品123", "", "0", "01", "012", "0123", ""};

// One keystroke of a search typed into the open list: the filter over every product, then the grid's
// repaint. The texts cycle through a name and a code being typed, and the field emptied again.
void BM_SearchKeystroke(benchmark::State& state) {
    connectModule(int(state.range(0)));
    auto& form = forms::get<TspxxszForm>();
    form.resize(1000, 700);
    auto& spxx = korvexsDMForm().ADODS_spxx;
    spxx.close();
    spxx.open();
    form.ApplyGridLayout();
    form.show();
    int i = 0;
    for (auto _ : state) {
        form.Edit2->setText(kTyped[i++ % kTyped.size()]);
        benchmark::DoNotOptimize(form.DBGrid1->viewport()->grab());
    }
    form.done(QDialog::Rejected);
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Arg(2000)->Arg(20000)->Arg(200000);

// Steps through `sql` reading every cell as its native value, as a program on the bare engine would.
void rawStep(sqlite3* h, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr);
    const int n = sqlite3_column_count(st);
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < n; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            else
                sum += sqlite3_column_double(st, c);
        }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sum);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Medians per size: opening (to the first painted screen) and a keystroke (filter and repaint).
void summary() {
    std::printf("\nproducts   open (median)   keystroke (median)   targets at 200,000: open < 100 ms, key < 30 ms\n");
    for (int n : kSizes) {
        connectModule(n);
        auto& form = forms::get<TspxxszForm>();
        form.resize(1000, 700);
        std::vector<double> open, key;
        QElapsedTimer t;
        ui::install(std::make_shared<ShowOnce>());
        for (int i = 0; i < 11; ++i) {
            t.start();
            form.Open();
            open.push_back(t.nsecsElapsed() / 1e6);
        }
        ui::install(nullptr);
        auto& spxx = korvexsDMForm().ADODS_spxx;
        spxx.close();
        spxx.open();
        form.ApplyGridLayout();
        form.show();
        for (int round = 0; round < 3; ++round)
            for (const QString& text : kTyped) {
                t.start();
                form.Edit2->setText(text);
                benchmark::DoNotOptimize(form.DBGrid1->viewport()->grab());
                key.push_back(t.nsecsElapsed() / 1e6);
            }
        form.done(QDialog::Rejected);
        // Beside it, what the engine alone takes to step through the list's select, every cell read.
        std::vector<double> raw, read, scan;
        for (int i = 0; i < 5 && qEnvironmentVariableIsSet("KORVEXS_SCAN"); ++i) {
            t.start();
            rawStep(korvexsDMForm().mainADOC.handle(), "select * from [商品信息] order by +[商品编号]");
            scan.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            rawStep(korvexsDMForm().mainADOC.handle(), "select * from [商品信息]");
            scan.push_back(t.nsecsElapsed() / 1e6);
        }
        if (!scan.empty()) std::printf("scan+sort / plain scan: %.1f %.1f %.1f %.1f\n", scan[0], scan[1], scan[2], scan[3]);
        for (int i = 0; i < 5; ++i) {
            t.start();
            rawStep(korvexsDMForm().mainADOC.handle(), spxx.sql());
            raw.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            spxx.close();
            spxx.open();
            read.push_back(t.nsecsElapsed() / 1e6);
        }
        std::vector<double> narrow, widen, shut;
        for (int i = 0; i < 5; ++i) {
            t.start();
            spxx.setFilter(db::equals(QStringLiteral("禁用"), QStringLiteral("否")));
            narrow.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            spxx.clearFilter();
            widen.push_back(t.nsecsElapsed() / 1e6);
        }
        t.start();
        spxx.close();
        shut.push_back(t.nsecsElapsed() / 1e6);
        std::printf("%8d   %9.1f ms   %12.1f ms   (dataset open %.1f ms, raw step loop %.1f ms; filter %.1f ms, "
                    "unfilter %.1f ms, close %.1f ms)\n",
                    n, median(open), median(key), median(read), median(raw), median(narrow), median(widen),
                    median(shut));

        // The add-items window of the purchase receipt: two product lists, both searched by one keystroke.
        auto& add = forms::get<TcgjhzjspForm>();
        add.resize(1000, 700);
        std::vector<double> addOpen, addKey;
        ui::install(std::make_shared<ShowOnce>());
        for (int i = 0; i < 5; ++i) {
            t.start();
            add.OpenAddItems(kIntoWorkingLines, QStringLiteral("主仓库"));
            addOpen.push_back(t.nsecsElapsed() / 1e6);
        }
        ui::install(nullptr);
        add.show();
        for (int round = 0; round < 3; ++round)
            for (const QString& text : kTyped) {
                t.start();
                add.Edit1->setText(text);
                benchmark::DoNotOptimize(add.DBGrid1->viewport()->grab());
                addKey.push_back(t.nsecsElapsed() / 1e6);
            }
        add.done(QDialog::Rejected);
        std::printf("%8d   %9.1f ms   %12.1f ms   (add-items window, two lists)\n", n, median(addOpen),
                    median(addKey));

        // Read in steps: the first screen, the rest read through the steps while the window is shown,
        // and a keystroke typed right after opening.
        auto& list = forms::get<TspxxszForm>();
        const Opening p = measureOpening([&] { list.Open(); }, {&spxx},
                                         [&] {
                                             list.Edit2->setText(QStringLiteral("商"));
                                             benchmark::DoNotOptimize(list.DBGrid1->viewport()->grab());
                                         },
                                         7);
        std::printf("%8d   first screen %.1f ms, all rows read %.1f ms, keystroke right after opening %.1f ms"
                    "   (product list)\n",
                    n, p.first, p.all, p.key);
        auto& dm = korvexsDMForm();
        const Opening a = measureOpening([&] { add.OpenAddItems(kIntoWorkingLines, QStringLiteral("主仓库")); },
                                         {&dm.ADODS_spqdjj, &dm.ADODS_splbjj},
                                         [&] {
                                             add.Edit1->setText(QStringLiteral("商"));
                                             benchmark::DoNotOptimize(add.DBGrid1->viewport()->grab());
                                         },
                                         5);
        std::printf("%8d   first screen %.1f ms, all rows read %.1f ms, keystroke right after opening %.1f ms"
                    "   (add-items window)\n",
                    n, a.first, a.all, a.key);
        // Its recent-purchases list: the engine alone stepping that select (a first row can come only
        // after a product with a purchase date is found).
        std::vector<double> recent;
        for (int i = 0; i < 5; ++i) {
            t.start();
            rawStep(dm.mainADOC.handle(), dm.ADODS_zjjh.sql());
            recent.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("%8d   recent-purchases select alone (raw step loop) %.1f ms\n", n, median(recent));
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    forms::reset();
    resetKorvexsDMForm();
    return 0;
}
