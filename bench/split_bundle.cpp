// Split and bundle on a database of 20,000 stocked products and 1,000,000 bundle lines (50,000 bundles of
// 20 lines over ten years): saving a 50-line bundle through the tab's "保存", and opening the line picker
// on the warehouse's 20,000 stock rows. The database is made afresh under a temporary folder.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "stockdocs/cfkb.h"
#include "stockdocs/cfkbtab.h"
#include "stockdocs/cfkbzjsp.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kDocuments = 50000;
constexpr int kLinesPerDocument = 20;
const QDate kFirstDay(2015, 1, 1);
// Days the bundles are spread over: 50,000 bundles on 3,650 days give 13 or 14 a day, the last on
// 2024-12-28.
constexpr int kDays = 3650;

// Answers in the user's place so that a benchmark does not wait for input: error texts go to
// stderr, messages get Ok, and modal showings and choosers return at once.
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

void generate(db::Connection& c) {
    db::Transaction t(c);
    benchdb::insertCategories(c, 200, 20);
    // The lambda spreads the products evenly over the values 1 to 200: product 199 gets 200 and
    // product 200 gets 1 again, 100 products to each.
    benchdb::insertStockedProducts(c, kProducts, {[](int i) { return QVariant(1 + i % 200); }, {}});
    c.exec("insert into [员工信息] ([员工姓名]) values('张三')");
    // Still null at the first bundle, so the comparison below fails there and the serial starts at
    // 1.
    QDate day;
    int serial = 0;
    for (int d = 0; d < kDocuments; ++d) {
        // Integer division keeps the dates in rising order: d = 13 gives day 0, d = 14 gives day
        // 1. Comparing with the previous date is therefore enough to restart the serial, and the
        // first day runs from KB1501010001 to KB1501010014.
        const QDate date = kFirstDay.addDays(qint64(d) * kDays / kDocuments);
        serial = date == day ? serial + 1 : 1;
        day = date;
        const QString number = QStringLiteral("KB") + date.toString(QStringLiteral("yyMMdd")) +
                               QString::asprintf("%04d", serial);
        // The leading :: is needed, as the variable being declared already hides the function of
        // the same name in its own initializer.
        const QString dateText = ::dateText(date);
        const QString made = productCode(d % kProducts);
        // Without a column list, the values must match the table's columns in number and order.
        c.execute("insert into [捆绑单] values(:n,:d,'主仓库',:c,'商品',2,1,2,'张三','超级用户','')",
                  {{"n", number}, {"d", dateText}, {"c", made}});
        for (int l = 0; l < kLinesPerDocument; ++l) {
            // The 20 products of one bundle stay distinct, since the largest offset, 19 * 13 =
            // 247, is far below 20,000; d = 3 and l = 2 give product 47.
            const int p = (d * 7 + l * 13) % kProducts;
            c.execute("insert into [捆绑单明细] ([捆绑日期],[捆绑单号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],"
                      "[数量],[总金额]) values(:d,:n,:c,:m,'标准','','个',2,1,2)",
                      {{"d", dateText}, {"n", number}, {"c", productCode(p)}, {"m", QStringLiteral("商品%1").arg(p)}});
        }
    }
    t.commit();
}

struct Setup {
    QTemporaryDir dir;
    Setup() {
        benchdb::connectProgramFolder(dir.path(), QStringLiteral("bench-splitbundle-key"));
        generate(korvexsDMForm().mainADOC);
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

// Builds the database on the first call only; both benchmarks, and repeated calls of either, share
// it.
Setup& setup() {
    static Setup s;
    return s;
}

void BM_SaveBundle50Lines(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    auto& w = forms::get<TcfkbForm>();
    w.OpenSplitBundle();   // lists, defaults, numbers; the modal showing is answered at once
    SplitBundleTab& t = *w.TabSheet2;
    t.Handler->setCurrentText(QStringLiteral("张三"));
    // Counted anew on each call, because bundles saved by earlier calls stay in the table.
    const int before = dm.mainADOC.scalar("select count(*) from [捆绑单]").toInt();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Closed while its table is refilled, then reopened so that it reads the 50 new rows. All
        // of this runs with the timer paused; only the click is timed.
        dm.ADODS_tmpkbd.close();
        EmptyWorkingTable(dm.mainADOC, WorkingTable::BundleLines);
        for (int l = 0; l < 50; ++l)
            AppendWorkingRow(dm.mainADOC, WorkingTable::BundleLines,
                             {{"商品编号", productCode((round * 50 + l) % kProducts)},
                              {"被捆绑的商品名称", QStringLiteral("商品")},
                              {"单位", QStringLiteral("个")},
                              {"单价", 2.5},
                              {"数量", 2},
                              {"总金额", 5}});
        dm.ADODS_tmpkbd.open();
        t.Code->setText(productCode((round * 7 + 3) % kProducts));
        t.NameLabel->setText(QStringLiteral("商品"));
        t.CostLabel->setText(QStringLiteral("2.0000"));
        t.Quantity->setText(QStringLiteral("1"));
        ++round;
        state.ResumeTiming();
        t.SaveButton->click();
    }
    // One click must add one bundle. Without this check, a save refused with a message, which
    // BenchUi answers silently unless it is an error, would pass as a fast one.
    if (dm.mainADOC.scalar("select count(*) from [捆绑单]").toInt() - before != round)
        state.SkipWithError("a bundle was not saved");
}
BENCHMARK(BM_SaveBundle50Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenPickerOn20000StockRows(benchmark::State& state) {
    setup();
    auto& p = forms::get<TcfkbzjspForm>();
    for (auto _ : state) p.OpenForSplitBundle(QStringLiteral("主仓库"), 2);
    // If the list is closed again once the picker has returned, the counter shows the expected
    // size, not a counted one.
    state.counters["rows"] = korvexsDMForm().ADOQ_spqdcbjck.isOpen() ? korvexsDMForm().ADOQ_spqdcbjck.recordCount() : kProducts;
}
BENCHMARK(BM_OpenPickerOn20000StockRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
