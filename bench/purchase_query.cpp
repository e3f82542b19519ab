// The purchase document query on 20,000 products and 1,000,000 receipt lines over three years (with a
// return and a pending receipt among every ten documents, which the query leaves out): "查询" for one
// month (all suppliers, and one supplier's text), each view's datasets alone for a month, and the summary
// by product for a whole year. The database is made once under /tmp and reused.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>
#include <sqlite3.h>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "db/statement.h"
#include "purchasing/cgdjcx.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kLines = 1000000;
constexpr int kLinesPerDocument = 20;
constexpr int kDocumentsPerDay = 46;   // 50,000 documents over 1,087 days
const QString kFolder = benchdb::benchFolder("korvexs-bench-query");
// A throw-away file made by this program alone; its key protects nothing.
const QString kKey = QStringLiteral("bench-query-key");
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
        const bool isReturn = d % 10 == 4, pending = d % 10 == 7;
        const QString number = (isReturn ? "CT" : "CJ") + day.toString("yyMMdd") +
                               QString::asprintf("%04d", d % kDocumentsPerDay + 1);
        const double sign = isReturn ? -1 : 1;
        c.exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
               "[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],[单据类型],"
               "[客户对象]) values(:n,:d,:st,:s,'主仓库',:a,:a,0,0,'张三','超级用户','','',0,:k,:m,'',:p,1)",
               {{"n", number},
                {"d", dateText(day)},
                {"st", pending ? "待审核" : "已审核"},
                {"s", supplierOf(d)},
                {"a", 200 * sign},
                {"k", isReturn ? "采购退货" : "采购进货"},
                {"m", isReturn ? "退货返还" : "进货支付"},
                {"p", isReturn ? "退货单" : "进货单"}});
        for (int l = 0; l < kLinesPerDocument; ++l)
            c.exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],"
                   "[总金额]) values(:n,:c,:m,'标准','','个',10,1,:q,:a)",
                   {{"n", number},
                    {"c", productCode((d * 7 + l * 13) % kProducts)},
                    {"m", QStringLiteral("商品%1").arg((d * 7 + l * 13) % kProducts)},
                    {"q", sign},
                    {"a", 10 * sign}});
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
        forms::get<TcgdjcxForm>().OpenQuery(2);   // every grid over the placeholders; the showing answered at once
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

const QDate kMonth = kFirstDay.addMonths(18);

// "查询" over one month: the three views, filled together. range(0): 0 all suppliers, 1 one supplier's name.
void BM_QueryOneMonth(benchmark::State& state) {
    setup();
    auto& w = forms::get<TcgdjcxForm>();
    w.DateEdit1->setDate(kMonth);
    w.DateEdit2->setDate(kMonth.addMonths(1).addDays(-1));
    w.Edit1->setText(state.range(0) ? supplierOf(3) : QString());
    auto& dm = korvexsDMForm();
    for (auto _ : state) w.BitBtn2Click();
    state.counters["receipts"] = dm.ADOQ_yshjhd.recordCount();
    state.counters["lines"] = dm.ADOQ_jhdmx.recordCount();
    state.counters["products"] = w.DBGrid3->dataset() ? w.DBGrid3->dataset()->recordCount() : 0;
}
BENCHMARK(BM_QueryOneMonth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each view's datasets alone, read as "查询" reads them: 0 the receipts with the first one's lines,
// 1 the summary with the first product's purchases, 2 every line. range(1): the period in months.
void BM_EachView(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    const QString from = dateText(kMonth), to = dateText(kMonth.addMonths(int(state.range(1))).addDays(-1));
    auto reopen = [&](db::Dataset& ds) -> db::Dataset& {
        ds.close();
        ds.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to);
        return ds;
    };
    for (db::Dataset* ds : {&dm.ADOQ_yshjhd, &dm.ADOQ_jhdhzmx, &dm.ADOQ_jhdmx}) ds->clearFilter();
    int rows = 0;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            reopen(dm.ADOQ_yshjhd).open();
            dm.ADOQ_djmxdjh.close();
            dm.ADOQ_djmxdjh.param(QStringLiteral("djh"), dm.ADOQ_yshjhd.fieldText(QStringLiteral("单据号"))).open();
            rows = dm.ADOQ_yshjhd.recordCount();
            break;
        case 1:
            dm.OpenReceiptSummary(dm.ADOQ_jhdhz, from, to);
            reopen(dm.ADOQ_jhdhzmx)
                .param(QStringLiteral("spbh"), dm.ADOQ_jhdhz.fieldText(QStringLiteral("商品编号")))
                .open();
            rows = dm.ADOQ_jhdhz.recordCount();
            break;
        default:
            reopen(dm.ADOQ_jhdmx).open();
            rows = dm.ADOQ_jhdmx.recordCount();
            break;
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_EachView)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 12})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// Beside the year's summary: the same rows by one case-blind grouping of the lines joined to their products,
// as the summary was first written.
void BM_SummaryYearOneGrouping(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    db::Dataset plain(&dm.mainADOC,
                      QStringLiteral("select [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],sum([数量]) as [数量],"
                                     "sum([总金额]) as [总金额],[商品信息].[库存数量],[单据明细].[规格型号],[单据明细].[颜色],"
                                     "[商品信息].[生产厂商],[商品信息].[备注] from [单据明细],[单据汇总],[商品信息] "
                                     "where [单据明细].[单据号]=[单据汇总].[单据号] and [单据明细].[商品编号]=[商品信息].[商品编号] "
                                     "and [开单日期]>=:time1 and [开单日期]<=:time2 and [状态]='已审核' and [业务类型]='采购进货' "
                                     "group by [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],[商品信息].[库存数量],"
                                     "[单据明细].[规格型号],[单据明细].[颜色],[商品信息].[生产厂商],[商品信息].[备注] "
                                     "order by [单据明细].[商品编号]"));
    const QString from = dateText(kMonth), to = dateText(kMonth.addMonths(12).addDays(-1));
    for (auto _ : state) {
        plain.close();
        plain.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to).open();
    }
    state.counters["rows"] = plain.recordCount();
}
BENCHMARK(BM_SummaryYearOneGrouping)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Beside the year's summary: the statement that grouped the lines in SQL (exact texts first, those sums
// case-blind), timed, and its rows compared with the summary's: same = 1 when every value is the same.
void BM_SummaryYearGroupedInSql(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    db::Dataset grouped(
        &dm.mainADOC,
        QStringLiteral("select l.[商品编号],l.[商品名称],l.[单位],sum(l.[数量]) as [数量],sum(l.[总金额]) as [总金额],"
                       "p.[库存数量],l.[规格型号],l.[颜色],p.[生产厂商],p.[备注] from (select [单据明细].[商品编号] as [商品编号],"
                       "[单据明细].[商品名称] as [商品名称],[单据明细].[单位] as [单位],[单据明细].[规格型号] as [规格型号],"
                       "[单据明细].[颜色] as [颜色],sum([数量]) as [数量],sum([总金额]) as [总金额] from [单据明细],[单据汇总] "
                       "where [单据明细].[单据号]=[单据汇总].[单据号] and [开单日期]>=:time1 and [开单日期]<=:time2 and "
                       "[状态]='已审核' and [业务类型]='采购进货' group by [单据明细].[商品编号] collate binary,"
                       "[单据明细].[商品名称] collate binary,[单据明细].[单位] collate binary,[单据明细].[规格型号] collate "
                       "binary,[单据明细].[颜色] collate binary) l,[商品信息] p where l.[商品编号]=p.[商品编号] "
                       "group by l.[商品编号],l.[商品名称],l.[单位],l.[规格型号],l.[颜色] order by l.[商品编号]"));
    const QString from = dateText(kMonth), to = dateText(kMonth.addMonths(12).addDays(-1));
    for (auto _ : state) {
        grouped.close();
        grouped.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to).open();
    }
    dm.OpenReceiptSummary(dm.ADOQ_jhdhz, from, to);
    bool same = grouped.recordCount() == dm.ADOQ_jhdhz.recordCount() &&
                grouped.fieldNames() == dm.ADOQ_jhdhz.fieldNames();
    for (int r = 0; same && r < grouped.recordCount(); ++r)
        for (int k = 0; same && k < grouped.fieldCount(); ++k)
            same = grouped.kind(r, k) == dm.ADOQ_jhdhz.kind(r, k) && grouped.value(r, k) == dm.ADOQ_jhdhz.value(r, k);
    state.counters["rows"] = grouped.recordCount();
    state.counters["same"] = same ? 1 : 0;
}
BENCHMARK(BM_SummaryYearGroupedInSql)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Beside the year's summary: its lines and headers stepped through alone, every column read, nothing summed.
void BM_SummaryYearLinesAlone(benchmark::State& state) {
    setup();
    db::Connection& c = korvexsDMForm().mainADOC;
    db::Statement& lines = c.prepare(QStringLiteral(
        "select l.[商品编号],l.[商品名称],l.[单位],l.[规格型号],l.[颜色],l.[数量],l.[总金额] from [单据明细] l,[单据汇总] h "
        "where l.[单据号]=h.[单据号] and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 and h.[状态]='已审核' "
        "and h.[业务类型]='采购进货'"));
    const QString from = dateText(kMonth), to = dateText(kMonth.addMonths(12).addDays(-1));
    int rows = 0;
    for (auto _ : state) {
        lines.reset();
        lines.bind(QStringLiteral("time1"), from);
        lines.bind(QStringLiteral("time2"), to);
        rows = 0;
        size_t bytes = 0;
        while (lines.step()) {
            for (int i = 0; i < 5; ++i) bytes += size_t(sqlite3_column_bytes(lines.handle(), i));
            ++rows;
        }
        benchmark::DoNotOptimize(bytes);
    }
    lines.reset();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SummaryYearLinesAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A click on another product of the summary: its purchases of the month read again.
void BM_SummaryCellClick(benchmark::State& state) {
    setup();
    auto& w = forms::get<TcgdjcxForm>();
    w.DateEdit1->setDate(kMonth);
    w.DateEdit2->setDate(kMonth.addMonths(1).addDays(-1));
    w.Edit1->clear();
    w.BitBtn2Click();
    for (auto _ : state) w.DBGrid3CellClick();
}
BENCHMARK(BM_SummaryCellClick)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
