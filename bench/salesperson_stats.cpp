// The salesperson sales and purchase statistics on 20,000 products and 1,000,000 lines over three years
// (sales with a customer return and a pending sale among every ten documents, a receipt every day, and
// purchase receipts and returns), 50 salespersons: "查询" for one month on the sales window, the
// purchase window's "统计" for one month, the sales summary by product for a year, and the performance
// table rebuilt for a month and a year. The database is
// made once and reused.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "statistics/performance.h"
#include "statistics/ywycgtj.h"
#include "statistics/ywyxstj.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kLines = 1000000;
constexpr int kLinesPerDocument = 20;
constexpr int kDocumentsPerDay = 46;   // 50,000 documents over 1,087 days
// A throw-away file made by this program alone; its key protects nothing.
const QString kKey = QStringLiteral("bench-salesperson-stats-key");
const QDate kFirstDay(2022, 1, 1);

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

constexpr int kPersons = 50;

QString personOf(int d) { return QStringLiteral("业务员%1").arg(d % kPersons); }

void generate(db::Connection& c) {
    db::Transaction t(c);
    benchdb::insertStockedProducts(c, kProducts);
    for (int p = 0; p < kPersons; ++p) c.exec("insert into [员工信息] ([员工姓名]) values(:n)", {{"n", personOf(p)}});
    const int documents = kLines / kLinesPerDocument;
    for (int d = 0; d < documents; ++d) {
        const QDate day = kFirstDay.addDays(d / kDocumentsPerDay);
        // one document in four is a purchase (a return among every ten of them), the others sales
        const bool purchase = d % 4 == 3;
        const bool isReturn = d % 10 == 4 || (purchase && d % 40 == 3), pending = d % 10 == 7;
        const QString prefix = purchase ? (isReturn ? "CT" : "CJ") : (isReturn ? "XT" : "XS");
        const QString number = prefix + day.toString("yyMMdd") + QString::asprintf("%04d", d % kDocumentsPerDay + 1);
        const double sign = isReturn ? -1 : 1;
        c.exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
               "[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],[单据类型],"
               "[客户对象]) values(:n,:d,:st,:s,'主仓库',:a,:a,0,0,:h,'超级用户','','',0,:k,:m,'','',:o)",
               {{"n", number},
                {"d", dateText(day)},
                {"st", pending && !purchase ? "待审核" : "已审核"},
                {"s", purchase ? QStringLiteral("供货商%1").arg(d % 20) : QStringLiteral("客户%1").arg(d % 20)},
                {"a", 170 * sign},
                {"h", personOf(d)},
                {"k", purchase ? (isReturn ? "采购退货" : "采购进货") : (isReturn ? "销售退货" : "商品销售")},
                {"m", purchase ? (isReturn ? "退货返还" : "进货支付") : (isReturn ? "退货支出" : "销售付款")},
                {"o", purchase ? 1 : 2}});
        for (int l = 0; l < kLinesPerDocument; ++l)
            c.exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],"
                   "[总金额]) values(:n,:c,:m,'标准','','个',10,0.85,:q,:a)",
                   {{"n", number},
                    {"c", productCode((d * 7 + l * 13) % kProducts)},
                    {"m", QStringLiteral("商品%1").arg((d * 7 + l * 13) % kProducts)},
                    {"q", sign},
                    {"a", 8.5 * sign}});
        if (d % kDocumentsPerDay == 0)
            c.exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],"
                   "[欠款金额],[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],"
                   "[单据类型],[客户对象]) values(:n,:d,'已审核','客户1','',0,100,0,0,:h,'超级用户','','',0,'现金',"
                   "'现金','','现金',2)",
                   {{"n", QString("KF" + day.toString("yyMMdd") + "0001")}, {"d", dateText(day)}, {"h", personOf(d)}});
    }
    t.commit();
}

struct Setup {
    Setup() {
        if (benchdb::connectProgramFolder(benchdb::benchFolder("korvexs-bench-salesperson-stats"), kKey)) {
            QElapsedTimer t;
            t.start();
            generate(korvexsDMForm().mainADOC);
            std::printf("generated %d products and %d lines in %.1f s\n", kProducts, kLines, t.elapsed() / 1000.0);
        }
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
        PrepareSalespersonSalesWindow();      // every grid over the placeholders; the showing answered at once
        PrepareSalespersonPurchaseWindow();
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

const QDate kMonth = kFirstDay.addMonths(18);

// "查询" / "统计" over one month: the three pages, filled together. range(0): 0 sales, 1 purchases;
// range(1): 0 every salesperson, 1 one.
void BM_QueryOneMonth(benchmark::State& state) {
    setup();
    SalespersonStatsForm& w = state.range(0) ? static_cast<SalespersonStatsForm&>(forms::get<TywycgtjForm>())
                                             : forms::get<TywyxstjForm>();
    w.DateEdit1->setDate(kMonth);
    w.DateEdit2->setDate(kMonth.addMonths(1).addDays(-1));
    w.ComboBox1->setCurrentIndex(int(state.range(1)));
    auto& dm = korvexsDMForm();
    for (auto _ : state) w.BitBtn1Click();
    state.counters["documents"] = (state.range(0) ? dm.ADOQ_ywycgdj : dm.ADOQ_ywyxsdj).recordCount();
    state.counters["lines"] = (state.range(0) ? dm.ADOQ_ywycgmx : dm.ADOQ_ywyxsmx).recordCount();
}
BENCHMARK(BM_QueryOneMonth)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The sales summary by product alone, for range(0) months.
void BM_SalesSummary(benchmark::State& state) {
    setup();
    auto& s = korvexsDMForm().ADOQ_ywyxshz;
    const QString from = dateText(kMonth), to = dateText(kMonth.addMonths(int(state.range(0))).addDays(-1));
    for (auto _ : state) {
        s.close();
        s.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to).open();
    }
    state.counters["products"] = s.recordCount();
}
BENCHMARK(BM_SalesSummary)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 业务员业绩 rebuilt for range(0) months, every salesperson, as the page's "查询" does with its reading.
void BM_Performance(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    const QString from = dateText(kMonth), to = dateText(kMonth.addMonths(int(state.range(0))).addDays(-1));
    for (auto _ : state) {
        dm.ADODS_ywyyj.close();
        RebuildSalespersonPerformance(dm.mainADOC, from, to);
        dm.ADODS_ywyyj.open();
    }
    state.counters["rows"] = dm.ADODS_ywyyj.recordCount();
}
BENCHMARK(BM_Performance)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
