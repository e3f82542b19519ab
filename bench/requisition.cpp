// The requisition window on a database of 20,000 stocked products and 200,000 slip lines (10,000 slips of
// 20 lines over a year): saving a 50-line slip through the window, and one month's "查询" of the query tab
// (all five views) with each view alone. The database is made afresh under a temporary folder.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/periodquery.h"
#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "data/workingtables.h"
#include "production/lltl.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kSlips = 10000;
constexpr int kLinesPerSlip = 20;
// Fixed rather than taken from today, because the query benchmarks below ask for June 2025 by
// literal dates.
const QDate kFirstDay(2025, 1, 1);

class BenchUi : public ui::Ui {
public:
    ui::Answer message(const ui::Message& m) override {
        if (m.icon == ui::Icon::Error) fprintf(stderr, "%s\n", qPrintable(m.text));
        return ui::Answer::Ok;
    }
    // Rejecting at once lets OpenRequisition return without anyone at the screen.
    int modal(QDialog*) override { return QDialog::Rejected; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

using benchdb::productCode;

void generate(db::Connection& c) {
    // One transaction around all 210,000 slip and line inserts, which spares a commit for each of
    // them.
    db::Transaction t(c);
    benchdb::insertCategories(c, 200, 20);
    benchdb::insertStockedProducts(c, kProducts, {[](int i) { return QVariant(1 + i % 200); }, {}});
    c.exec("insert into [员工信息] ([员工姓名]) values('张三')");
    c.exec("insert into [仓库] ([仓库名称]) values('车间')");
    QDate day;
    int serial = 0;
    for (int d = 0; d < kSlips; ++d) {
        // Integer division spreads the slips evenly in date order, 27 or 28 a day: slips 0 to 27
        // fall on 1 January, slip 28 on the 2nd, and the last, 9999, on 31 December.
        const QDate date = kFirstDay.addDays(qint64(d) * 365 / kSlips);
        // The serial restarts at 1 with each new date. This works because dates never go
        // backwards; day starts as a null date, so the first slip also gets 1 and the number
        // LT2501010001.
        serial = date == day ? serial + 1 : 1;
        day = date;
        const QString number = QStringLiteral("LT") + date.toString(QStringLiteral("yyMMdd")) +
                               QString::asprintf("%04d", serial);
        // The local variable hides the function of the same name, so the :: is needed to reach the
        // function.
        const QString dateText = ::dateText(date);
        c.execute("insert into [领退单] ([领退单号],[领出仓库],[领入仓库],[领退日期],[经办人],[操作员],[备注]) "
                  "values(:n,'主仓库','车间',:d,'张三','超级用户','(\"主仓库\"领入\"车间\") ')",
                  {{"n", number}, {"d", dateText}});
        for (int l = 0; l < kLinesPerSlip; ++l) {
            // Steps of 13 within a slip reach at most 247 past its first product, so its 20 lines
            // name 20 different products. Slip 1 starts at product 7 and goes on with 20, 33 and
            // so on.
            const int p = (d * 7 + l * 13) % kProducts;
            c.execute("insert into [领退单明细] ([领退日期],[领退单号],[商品编号],[商品名称],[数量],[单位],[规格型号],"
                      "[颜色]) values(:d,:n,:c,:m,1,'个','标准','')",
                      {{"d", dateText}, {"n", number}, {"c", productCode(p)}, {"m", QStringLiteral("商品%1").arg(p)}});
        }
    }
    t.commit();
}

struct Setup {
    QTemporaryDir dir;
    Setup() {
        benchdb::connectProgramFolder(dir.path(), QStringLiteral("bench-requisition-key"));
        generate(korvexsDMForm().mainADOC);
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

Setup& setup() {
    // The first benchmark to run pays for the generation, outside its timed loop; the others reuse
    // the same database, including any slips saved before them.
    static Setup s;
    return s;
}

void BM_SaveSlip50Lines(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    auto& w = forms::get<TlltlForm>();
    w.OpenRequisition();   // the modal showing is answered at once
    w.ComboBox1->setCurrentText(QStringLiteral("主仓库"));
    w.ComboBox2->setCurrentText(QStringLiteral("车间"));
    w.ComboBox3->setCurrentText(QStringLiteral("张三"));
    const int before = dm.mainADOC.scalar("select count(*) from [领退单]").toInt();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The dataset is closed during the refill and opened again afterwards, so the click saves
        // this round's 50 lines and not the previous ones.
        dm.ADODS_tmpjhd.close();
        EmptyWorkingTable(dm.mainADOC, WorkingTable::LoanLines);
        for (int l = 0; l < 50; ++l)
            AppendWorkingRow(dm.mainADOC, WorkingTable::LoanLines,
                             {{"商品编号", productCode((round * 50 + l) % kProducts)},
                              {"商品名称", QStringLiteral("商品")},
                              {"单位", QStringLiteral("个")},
                              {"数量", 2}});
        dm.ADODS_tmpjhd.open();
        // Counted before the click, so a slip that the window refuses leaves the table one short
        // of round and the check after the loop reports it.
        ++round;
        state.ResumeTiming();
        w.BitBtn3->click();
    }
    if (dm.mainADOC.scalar("select count(*) from [领退单]").toInt() - before != round)
        state.SkipWithError("a slip was not saved");
}
BENCHMARK(BM_SaveSlip50Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_QueryOneMonth(benchmark::State& state) {
    setup();
    auto& w = forms::get<TlltlForm>();
    w.OpenRequisition();
    StockPeriodQuery& q = *w.TabSheet2;
    q.DateEdit2->setDate(QDate(2025, 6, 1));
    q.DateEdit3->setDate(QDate(2025, 6, 30));
    // Calls the handler directly, so one iteration is one complete query of the tab. The generated
    // data holds 822 slips and 16,440 lines in June.
    for (auto _ : state) q.BitBtn2Click();
    state.counters["lines"] = korvexsDMForm().ADOQ_ltdmx.recordCount();
    state.counters["slips"] = korvexsDMForm().ADOQ_ltd.recordCount();
}
BENCHMARK(BM_QueryOneMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each of the five views opened alone for June (the lower ones with a slip or product of June).
void BM_View(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    // The order here is the meaning of range(0): names must follow it, and so must the tests for 1
    // and 3 in the loop.
    db::Dataset* views[] = {&dm.ADOQ_ltd, &dm.ADOQ_ltdmxQ, &dm.ADOQ_ltdhz, &dm.ADOQ_ltdhzmx, &dm.ADOQ_ltdmx};
    const char* names[] = {"ltd", "ltdmxQ", "ltdhz", "ltdhzmx", "ltdmx"};
    // Slip numbers carry the date and then a four-digit serial, so the greatest one up to 30 June
    // is the last slip of that day: LT2506300027 among the generated slips.
    const QString slip = dm.mainADOC.scalar("select max([领退单号]) from [领退单] where [领退日期]<='2025-06-30'").toString();
    // Taken from a line of that slip, so the view filtered by product has at least one row to
    // read.
    const QString product = dm.mainADOC.scalar("select [商品编号] from [领退单明细] where [领退单号]=:n",
                                               {{"n", slip}}).toString();
    db::Dataset& ds = *views[state.range(0)];
    for (auto _ : state) {
        ds.close();
        // View 1 is selected by slip number alone; the others take the period, and view 3 takes a
        // product as well.
        if (state.range(0) == 1) ds.param(QStringLiteral("ltdh"), slip);
        else ds.param(QStringLiteral("time1"), "2025-06-01").param(QStringLiteral("time2"), "2025-06-30");
        if (state.range(0) == 3) ds.param(QStringLiteral("spbh"), product);
        ds.open();
    }
    state.SetLabel(names[state.range(0)]);
    state.counters["rows"] = ds.recordCount();
}
// DenseRange includes both ends, giving 0 to 4; it must stay within the bounds of the views array,
// which is indexed without a check.
BENCHMARK(BM_View)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
