// The loss and overflow window on a database of 20,000 stocked products and 1,000,000 loss lines (50,000
// losses of 20 lines over ten years): saving a 50-line loss through the window, opening the picker on the
// warehouse's 20,000 stock rows, and one month's 查询 of the query tab (all three views). The database is
// made afresh under a temporary folder.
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
#include "stockdocs/bsby.h"
#include "stockdocs/bsbyzjsp.h"
#include "app/periodquery.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kDocuments = 50000;
constexpr int kLinesPerDocument = 20;
const QDate kFirstDay(2015, 1, 1);
// Ten times 365 days, so with the leap days of 2016, 2020 and 2024 the last generated day is
// 2024-12-28, not the end of that year.
constexpr int kDays = 3650;

// Every question answered OK, every modal window answered at once.
class BenchUi : public ui::Ui {
public:
    ui::Answer message(const ui::Message& m) override {
        // Error texts go to stderr because no message box is shown; a refused save would otherwise
        // only turn up as a wrong document count.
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
    // i % 200 runs from 0 to 199, so the value stays within 1 to 200, the number of categories
    // asked for above: i = 199 gives 200 and i = 200 starts again at 1.
    benchdb::insertStockedProducts(c, kProducts, {[](int i) { return QVariant(1 + i % 200); }, {}});
    c.exec("insert into [员工信息] ([员工姓名]) values('张三')");
    QDate day;
    int serial = 0;
    for (int d = 0; d < kDocuments; ++d) {
        const QDate date = kFirstDay.addDays(qint64(d) * kDays / kDocuments);
        // day starts as a null date, so the first document gets serial 1; the 14th of the first
        // day becomes BS1501010014 and the next one BS1501020001.
        serial = date == day ? serial + 1 : 1;
        day = date;
        const QString number = QStringLiteral("BS") + date.toString(QStringLiteral("yyMMdd")) +
                               QString::asprintf("%04d", serial);
        const QString dateText = ::dateText(date);
        // Without a column list the values must match the table's columns in number and order, so
        // a change to 报损单 has to be repeated here.
        c.execute("insert into [报损单] values(:n,:d,'主仓库','张三','超级用户','')", {{"n", number}, {"d", dateText}});
        for (int l = 0; l < kLinesPerDocument; ++l) {
            const int p = (d * 7 + l * 13) % kProducts;
            c.execute("insert into [报损单明细] ([报损日期],[报损单号],[商品编号],[商品名称],[单价],[数量],[总金额],[单位],"
                      "[规格型号],[颜色],[备注]) values(:d,:n,:c,:m,2,1,2,'个','标准','','')",
                      {{"d", dateText}, {"n", number}, {"c", productCode(p)}, {"m", QStringLiteral("商品%1").arg(p)}});
        }
    }
    t.commit();
}

struct Setup {
    QTemporaryDir dir;
    Setup() {
        benchdb::connectProgramFolder(dir.path(), QStringLiteral("bench-writeoff-key"));
        // The connection must be made before generate fills it, and BenchUi must be in place
        // before a benchmark opens a window.
        generate(korvexsDMForm().mainADOC);
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_SaveLoss50Lines(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    auto& w = forms::get<TbsbyForm>();
    w.OpenWriteOff();   // lists, defaults, number; the modal showing is answered at once
    // These are chosen once, ahead of the loop, so each later save relies on the window still
    // holding them.
    w.ComboBox2->setCurrentText(QStringLiteral("主仓库"));
    w.ComboBox3->setCurrentText(QStringLiteral("张三"));
    const int before = dm.mainADOC.scalar("select count(*) from [报损单]").toInt();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The 50 lines are replaced in every round with the timer stopped and the dataset closed;
        // reopening it makes the fresh rows readable for the save.
        dm.ADODS_tmpbsd.close();
        EmptyWorkingTable(dm.mainADOC, WorkingTable::LossGainLines);
        for (int l = 0; l < 50; ++l)
            AppendWorkingRow(dm.mainADOC, WorkingTable::LossGainLines,
                             {{"商品编号", productCode((round * 50 + l) % kProducts)},
                              {"商品名称", QStringLiteral("商品")},
                              {"单位", QStringLiteral("个")},
                              {"数量", 2},
                              {"备注", QStringLiteral("破损")}});
        dm.ADODS_tmpbsd.open();
        ++round;
        state.ResumeTiming();
        // click() runs directly connected handlers before it returns, so the save itself is what
        // gets timed.
        w.BitBtn3->click();
    }
    if (dm.mainADOC.scalar("select count(*) from [报损单]").toInt() - before != round)
        state.SkipWithError("a loss was not saved");
}
BENCHMARK(BM_SaveLoss50Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenPickerOn20000StockRows(benchmark::State& state) {
    setup();
    auto& p = forms::get<TbsbyzjspForm>();
    // Each pass opens the same form again; since modal() returns at once, the time covers
    // preparing the picker and not a wait for the user.
    for (auto _ : state) p.OpenForWriteOff(QStringLiteral("主仓库"), StockKind::Loss);
    // This figure is the constant, not a count taken from the picker.
    state.counters["rows"] = kProducts;
}
BENCHMARK(BM_OpenPickerOn20000StockRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_QueryOneMonth(benchmark::State& state) {
    setup();
    auto& w = forms::get<TbsbyForm>();
    w.OpenWriteOff();
    StockPeriodQuery& q = *w.TabSheet2;
    q.DateEdit2->setDate(QDate(2020, 6, 1));
    q.DateEdit3->setDate(QDate(2020, 6, 30));
    int lines = 0;
    for (auto _ : state) {
        q.BitBtn2Click();
        // Read within the timed loop and overwritten each round, so the counter reports the last
        // query.
        lines = korvexsDMForm().ADOQ_bsdmx.recordCount();
    }
    state.counters["lines"] = lines;
    state.counters["documents"] = korvexsDMForm().ADOQ_bsd.recordCount();
}
BENCHMARK(BM_QueryOneMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
