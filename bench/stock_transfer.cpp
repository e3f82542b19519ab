// The transfer window on a database of 20,000 stocked products and 1,000,000 transfer lines (50,000
// transfers of 20 lines over ten years): saving a 50-line transfer through the window and one month's 查询
// of the query tab (all three views). The database is made afresh under a temporary folder.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "data/numbering.h"
#include "data/workingtables.h"
#include "stockdocs/kcdb.h"
#include "app/periodquery.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kDocuments = 50000;
constexpr int kLinesPerDocument = 20;
const QDate kFirstDay(2015, 1, 1);
constexpr int kDays = 3650;

// Every question answered OK, every modal window answered at once.
class BenchUi : public ui::Ui {
public:
    ui::Answer message(const ui::Message& m) override {
        if (m.icon == ui::Icon::Error) fprintf(stderr, "%s\n", qPrintable(m.text));
        return ui::Answer::Ok;
    }
    // Returning without running the dialog is what lets OpenTransfer come back to the benchmark; a
    // real modal loop would wait for a user.
    int modal(QDialog*) override { return QDialog::Rejected; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

using benchdb::productCode;

void generate(db::Connection& c) {
    db::Transaction t(c);
    benchdb::insertCategories(c, 200, 20);
    benchdb::insertStockedProducts(c, kProducts, {[](int i) { return QVariant(1 + i % 200); }, {}});
    c.exec("insert into [员工信息] ([员工姓名]) values('张三')");
    c.exec("insert into [仓库] ([仓库名称]) values('二号库')");
    QDate day;
    int serial = 0;
    for (int d = 0; d < kDocuments; ++d) {
        // Integer division spreads the documents evenly, about 13.7 a day: d = 0 to 13 give day 0
        // and d = 14 gives 14 * 3650 / 50000 = 1. Dates never go backwards, which the serial count
        // below needs.
        const QDate date = kFirstDay.addDays(qint64(d) * kDays / kDocuments);
        serial = date == day ? serial + 1 : 1;
        day = date;
        const QString number = QStringLiteral("DB") + date.toString(QStringLiteral("yyMMdd")) +
                               QString::asprintf("%04d", serial);
        // The :: is required: inside its own initialiser the new variable already hides the
        // function of the same name.
        const QString dateText = ::dateText(date);
        c.execute("insert into [调拨单] ([调拨单号],[调出仓库],[调入仓库],[调拨日期],[经办人],[操作员],[备注]) "
                  "values(:n,'主仓库','二号库',:d,'张三','超级用户','')",
                  {{"n", number}, {"d", dateText}});
        for (int l = 0; l < kLinesPerDocument; ++l) {
            // Steps of 13 keep the 20 products of one transfer distinct (offsets 0 to 247), and
            // the remainder keeps p below kProducts: d = 3000, l = 1 gives 21013 % 20000 = 1013.
            const int p = (d * 7 + l * 13) % kProducts;
            c.execute("insert into [调拨单明细] ([调拨日期],[调拨单号],[商品编号],[商品名称],[数量],[单位],[规格型号],"
                      "[颜色]) values(:d,:n,:c,:m,1,'个','标准','')",
                      {{"d", dateText}, {"n", number}, {"c", productCode(p)}, {"m", QStringLiteral("商品%1").arg(p)}});
        }
    }
    t.commit();
}

struct Setup {
    QTemporaryDir dir;
    Setup() {
        benchdb::connectProgramFolder(dir.path(), QStringLiteral("bench-transfer-key"));
        generate(korvexsDMForm().mainADOC);
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

// Built on the first call and shared by both benchmarks, so the million lines are generated once,
// before a timed loop starts; transfers saved by one benchmark stay in the database for the next.
Setup& setup() {
    static Setup s;
    return s;
}

void BM_SaveTransfer50Lines(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    auto& w = forms::get<TkcdbForm>();
    w.OpenTransfer();   // lists, defaults, number; the modal showing is answered at once
    w.ComboBox1->setCurrentText(QStringLiteral("主仓库"));
    w.ComboBox2->setCurrentText(QStringLiteral("二号库"));
    w.ComboBox3->setCurrentText(QStringLiteral("张三"));
    // The library may enter this function several times with growing iteration counts, so the
    // check below compares with the count at entry, not with kDocuments.
    const int before = dm.mainADOC.scalar("select count(*) from [调拨单]").toInt();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Refilling the working table is kept off the clock. The dataset is closed while its rows
        // are replaced and reopened so that the save works on the new 50. Round 0 takes products 0
        // to 49, round 1 takes 50 to 99, and round 400 wraps to 0.
        dm.ADODS_tmpjhd.close();
        EmptyWorkingTable(dm.mainADOC, WorkingTable::LoanLines);
        for (int l = 0; l < 50; ++l)
            AppendWorkingRow(dm.mainADOC, WorkingTable::LoanLines,
                             {{"商品编号", productCode((round * 50 + l) % kProducts)},
                              {"商品名称", QStringLiteral("商品")},
                              {"单位", QStringLiteral("个")},
                              {"数量", 2}});
        dm.ADODS_tmpjhd.open();
        ++round;
        state.ResumeTiming();
        w.BitBtn3->click();
    }
    if (dm.mainADOC.scalar("select count(*) from [调拨单]").toInt() - before != round)
        state.SkipWithError("a transfer was not saved");
}
BENCHMARK(BM_SaveTransfer50Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_QueryOneMonth(benchmark::State& state) {
    setup();
    auto& w = forms::get<TkcdbForm>();
    w.OpenTransfer();
    StockPeriodQuery& q = *w.TabSheet2;
    // The generated data has 411 transfers (d = 27096 to 27506) and 8,220 lines on these 30 days,
    // a yardstick for the two counters.
    q.DateEdit2->setDate(QDate(2020, 6, 1));
    q.DateEdit3->setDate(QDate(2020, 6, 30));
    int lines = 0;
    for (auto _ : state) {
        q.BitBtn2Click();
        lines = korvexsDMForm().ADOQ_dbdmx.recordCount();
    }
    state.counters["lines"] = lines;
    state.counters["documents"] = korvexsDMForm().ADOQ_dbd.recordCount();
}
BENCHMARK(BM_QueryOneMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
