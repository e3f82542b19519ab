// The purchase return window on 20,000 products and 1,000,000 document lines (receipts and returns over
// two years): saving a 50-line return through the window, checks and postings included, and the list of
// returns for one month in its three views ("查询": returns, per-product summary with the first product's
// returns, every line), for all suppliers and for one. The database is made once under /tmp and reused.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "purchasing/cgth.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kLines = 1000000;
constexpr int kLinesPerDocument = 20;
constexpr int kDocumentsPerDay = 70;   // every fifth a return: about 420 returns a month
const QString kFolder = QStringLiteral("/tmp/korvexs-bench-return");
// A throw-away file made by this program alone; its key protects nothing.
const QString kKey = QStringLiteral("bench-return-key");
const QDate kFirstDay(2008, 1, 1);

// Every question answered OK, every other window closed at once.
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

QString supplierOf(int d) { return QStringLiteral("供货商%1").arg(d % 20); }

void generate(db::Connection& c) {
    db::Transaction t(c);
    benchdb::insertStockedProducts(c, kProducts);
    for (int s = 0; s < 20; ++s)
        c.exec("insert into [供货商] ([供货商名称],[我方应付金额]) values(:n,0)", {{"n", supplierOf(s)}});
    c.exec("insert into [员工信息] ([员工姓名]) values('张三')");
    const int documents = kLines / kLinesPerDocument;
    for (int d = 0; d < documents; ++d) {
        const QDate day = kFirstDay.addDays(d / kDocumentsPerDay);
        const bool isReturn = d % 5 == 4;
        const QString number = (isReturn ? "CT" : "CJ") + day.toString("yyMMdd") +
                               QString::asprintf("%04d", d % kDocumentsPerDay + 1);
        const double sign = isReturn ? -1 : 1;
        c.exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
               "[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],[单据类型],"
               "[客户对象]) values(:n,:d,'已审核',:s,'主仓库',:a,:a,0,0,'张三','超级用户','','',0,:k,:m,'',:p,1)",
               {{"n", number},
                {"d", dateText(day)},
                {"s", supplierOf(d)},
                {"a", 200 * sign},
                {"k", isReturn ? "采购退货" : "采购进货"},
                {"m", isReturn ? "退货返还" : "进货支付"},
                {"p", isReturn ? "退货单" : "进货单"}});
        for (int l = 0; l < kLinesPerDocument; ++l)
            c.exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],"
                   "[总金额]) values(:n,:c,'','标准','','个',10,1,:q,:a)",
                   {{"n", number}, {"c", productCode((d * 7 + l * 13) % kProducts)}, {"q", sign}, {"a", 10 * sign}});
    }
    t.commit();
}

struct Setup {
    Setup() {
        if (benchdb::connectProgramFolder(kFolder, kKey)) {
            QElapsedTimer t;
            t.start();
            generate(korvexsDMForm().mainADOC);
            std::printf("generated %d products and %d lines in %.1f s\n", kProducts, kLines, t.elapsed() / 1000.0);
        }
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
        auto& w = forms::get<TcgthForm>();
        w.OpenReturn();   // lists, defaults, number, empty query tab; the modal showing is answered at once
        w.Edit1->setText(supplierOf(3));
        w.ComboBox2->setCurrentText(QStringLiteral("张三"));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_SaveA50LineReturnThroughTheWindow(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    auto& w = forms::get<TcgthForm>();
    const QString countSaved = QStringLiteral("select count(*) from [单据汇总] where [业务类型]='采购退货'");
    const int before = dm.mainADOC.scalar(countSaved).toInt();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dm.ADODS_tmpdj.close();
        EmptyWorkingTable(dm.mainADOC, WorkingTable::Lines);
        for (int l = 0; l < 50; ++l) {
            WorkingLine line;
            line.productCode = productCode((round * 50 + l) % kProducts);
            line.productName = QStringLiteral("商品");
            line.unit = QStringLiteral("个");
            line.price = 2.5;
            line.quantity = 1;
            line.amount = 2.5;
            AppendWorkingLine(dm.mainADOC, WorkingTable::Lines, line);
        }
        dm.ADODS_tmpdj.open();
        w.CurrencyEdit1->setValue(125);
        w.CurrencyEdit2->setValue(100);
        ++round;
        state.ResumeTiming();
        w.BitBtn3->click();
    }
    if (dm.mainADOC.scalar(countSaved).toInt() - before != round) state.SkipWithError("a return was not saved");
}
BENCHMARK(BM_SaveA50LineReturnThroughTheWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// "查询" over one month: the three views, filled together. range(0): 0 all suppliers, 1 one supplier's name.
void BM_ListOneMonth(benchmark::State& state) {
    setup();
    auto& w = forms::get<TcgthForm>();
    const QDate month = kFirstDay.addMonths(6);
    w.DateEdit2->setDate(month);
    w.DateEdit3->setDate(month.addMonths(1).addDays(-1));
    w.Edit3->setText(state.range(0) ? supplierOf(4) : QString());
    auto& dm = korvexsDMForm();
    for (auto _ : state) w.BitBtn5Click();
    state.counters["returns"] = dm.ADOQ_thd.recordCount();
    state.counters["lines"] = dm.ADOQ_thdmx.recordCount();
    state.counters["products"] = w.DBGrid4->dataset() ? w.DBGrid4->dataset()->recordCount() : 0;
}
BENCHMARK(BM_ListOneMonth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each view's datasets alone, read for the month as "查询" reads them: 0 the returns with the first one's
// lines, 1 the per-product summary with the first product's returns, 2 every return line.
void BM_EachViewOneMonth(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    const QDate month = kFirstDay.addMonths(6);
    const QString from = dateText(month), to = dateText(month.addMonths(1).addDays(-1));
    auto reopen = [&](db::Dataset& ds) {
        ds.close();
        ds.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to);
    };
    int rows = 0;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            reopen(dm.ADOQ_thd);
            dm.ADOQ_thd.open();
            dm.ADOQ_djmxdjh3.close();
            dm.ADOQ_djmxdjh3.param(QStringLiteral("djh"), dm.ADOQ_thd.fieldText(QStringLiteral("单据号"))).open();
            rows = dm.ADOQ_thd.recordCount();
            break;
        case 1:
            reopen(dm.ADOQ_thdhz);
            dm.ADOQ_thdhz.open();
            reopen(dm.ADOQ_thdhzmx);
            dm.ADOQ_thdhzmx.param(QStringLiteral("spbh"), dm.ADOQ_thdhz.fieldText(QStringLiteral("商品编号"))).open();
            rows = dm.ADOQ_thdhz.recordCount();
            break;
        default:
            reopen(dm.ADOQ_thdmx);
            dm.ADOQ_thdmx.open();
            rows = dm.ADOQ_thdmx.recordCount();
            break;
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_EachViewOneMonth)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A click on another product of the summary: its returns of the month read again.
void BM_SummaryRowClick(benchmark::State& state) {
    setup();
    auto& w = forms::get<TcgthForm>();
    const QDate month = kFirstDay.addMonths(6);
    w.DateEdit2->setDate(month);
    w.DateEdit3->setDate(month.addMonths(1).addDays(-1));
    w.Edit3->clear();
    w.BitBtn5Click();
    for (auto _ : state) w.DBGrid4RowChanged();
}
BENCHMARK(BM_SummaryRowClick)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
