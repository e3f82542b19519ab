// The customer return window on 20,000 products and 1,000,000 document lines (sales and customer returns
// over two years): the list of returns for one month in its three views ("查询": returns, per-product
// summary with the first product's returns, every line), for all customers and for one, and each view's
// datasets alone. The database is made once and reused.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "sales/gkth.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kLines = 1000000;
constexpr int kLinesPerDocument = 20;
constexpr int kDocumentsPerDay = 70;   // every fifth a return: about 420 returns a month
// A throw-away file made by this program alone; its key protects nothing.
const QString kKey = QStringLiteral("bench-customer-return-key");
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

QString customerOf(int d) { return QStringLiteral("客户%1").arg(d % 20); }

void generate(db::Connection& c) {
    db::Transaction t(c);
    benchdb::insertStockedProducts(c, kProducts);
    for (int s = 0; s < 20; ++s)
        c.exec("insert into [客户] ([客户名称],[我方应收金额]) values(:n,0)", {{"n", customerOf(s)}});
    c.exec("insert into [员工信息] ([员工姓名]) values('张三')");
    const int documents = kLines / kLinesPerDocument;
    for (int d = 0; d < documents; ++d) {
        const QDate day = kFirstDay.addDays(d / kDocumentsPerDay);
        const bool isReturn = d % 5 == 4;
        const QString number = (isReturn ? "XT" : "XS") + day.toString("yyMMdd") +
                               QString::asprintf("%04d", d % kDocumentsPerDay + 1);
        const double sign = isReturn ? -1 : 1;
        c.exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
               "[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],[单据类型],"
               "[客户对象]) values(:n,:d,'已审核',:s,'主仓库',:a,:a,0,0,'张三','超级用户','','',0,:k,:m,:x,:p,2)",
               {{"n", number},
                {"d", dateText(day)},
                {"s", customerOf(d)},
                {"a", 200 * sign},
                {"k", isReturn ? "销售退货" : "商品销售"},
                {"m", isReturn ? "退货支出" : "销售付款"},
                {"x", isReturn ? "销售退货支出" : "商品销售付款"},
                {"p", isReturn ? "退货单" : "销售单"}});
        for (int l = 0; l < kLinesPerDocument; ++l)
            c.exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],"
                   "[总金额]) values(:n,:c,'','标准','','个',10,1,:q,:a)",
                   {{"n", number}, {"c", productCode((d * 7 + l * 13) % kProducts)}, {"q", sign}, {"a", 10 * sign}});
    }
    t.commit();
}

struct Setup {
    Setup() {
        if (benchdb::connectProgramFolder(benchdb::benchFolder("korvexs-bench-customer-return"), kKey)) {
            QElapsedTimer t;
            t.start();
            generate(korvexsDMForm().mainADOC);
            std::printf("generated %d products and %d lines in %.1f s\n", kProducts, kLines, t.elapsed() / 1000.0);
        }
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
        forms::get<TgkthForm>().OpenReturn();   // the modal showing is answered at once
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// "查询" over one month: the three views, filled together. range(0): 0 all customers, 1 one customer's name.
void BM_ListOneMonth(benchmark::State& state) {
    setup();
    auto& w = forms::get<TgkthForm>();
    const QDate month = kFirstDay.addMonths(6);
    w.DateEdit2->setDate(month);
    w.DateEdit3->setDate(month.addMonths(1).addDays(-1));
    w.Edit3->setText(state.range(0) ? customerOf(4) : QString());
    auto& dm = korvexsDMForm();
    for (auto _ : state) w.BitBtn5Click();
    state.counters["returns"] = dm.ADOQ_xsthd.recordCount();
    state.counters["lines"] = dm.ADOQ_xsthdmx.recordCount();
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
        ds.clearFilter();   // every customer's
        ds.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to);
    };
    int rows = 0;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            reopen(dm.ADOQ_xsthd);
            dm.ADOQ_xsthd.open();
            dm.ADOQ_djmxdjh3.close();
            dm.ADOQ_djmxdjh3.param(QStringLiteral("djh"), dm.ADOQ_xsthd.fieldText(QStringLiteral("单据号"))).open();
            rows = dm.ADOQ_xsthd.recordCount();
            break;
        case 1:
            reopen(dm.ADOQ_xsthdhz);
            dm.ADOQ_xsthdhz.open();
            reopen(dm.ADOQ_xsthdhzmx);
            dm.ADOQ_xsthdhzmx.param(QStringLiteral("spbh"), dm.ADOQ_xsthdhz.fieldText(QStringLiteral("商品编号")))
                .open();
            rows = dm.ADOQ_xsthdhz.recordCount();
            break;
        default:
            reopen(dm.ADOQ_xsthdmx);
            dm.ADOQ_xsthdmx.open();
            rows = dm.ADOQ_xsthdmx.recordCount();
            break;
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_EachViewOneMonth)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
