// The sales document query on 20,000 products and 1,000,000 sale lines over three years (with a customer
// return, a pending and a held sale among every ten documents, which the query leaves out): "查询" for one
// month (all customers, and one customer's text), each view's datasets alone for a month, and the detail
// view with its profit for a whole year. The database is made once and reused.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "sales/xsdjcx.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kLines = 1000000;
constexpr int kLinesPerDocument = 20;
constexpr int kDocumentsPerDay = 46;   // 50,000 documents over 1,087 days
// A throw-away file made by this program alone; its key protects nothing.
const QString kKey = QStringLiteral("bench-sales-query-key");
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
        const bool isReturn = d % 10 == 4, pending = d % 10 == 7, held = d % 10 == 9;
        const QString number = (isReturn ? "XT" : "XS") + day.toString("yyMMdd") +
                               QString::asprintf("%04d", d % kDocumentsPerDay + 1);
        const double sign = isReturn ? -1 : 1;
        c.exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
               "[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],[单据类型],"
               "[客户对象]) values(:n,:d,:st,:s,'主仓库',:a,:a,0,0,'张三','超级用户','','',0,:k,:m,:x,:p,2)",
               {{"n", number},
                {"d", dateText(day)},
                {"st", pending ? "待审核" : held ? "" : "已审核"},
                {"s", customerOf(d)},
                {"a", 170 * sign},
                {"k", isReturn ? "销售退货" : "商品销售"},
                {"m", isReturn ? "退货支出" : "销售付款"},
                {"x", isReturn ? "销售退货支出" : "商品销售付款"},
                {"p", isReturn ? "退货单" : "销售单"}});
        for (int l = 0; l < kLinesPerDocument; ++l)
            c.exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],"
                   "[总金额]) values(:n,:c,:m,'标准','','个',10,0.85,:q,:a)",
                   {{"n", number},
                    {"c", productCode((d * 7 + l * 13) % kProducts)},
                    {"m", QStringLiteral("商品%1").arg((d * 7 + l * 13) % kProducts)},
                    {"q", sign},
                    {"a", 8.5 * sign}});
    }
    t.commit();
}

struct Setup {
    Setup() {
        if (benchdb::connectProgramFolder(benchdb::benchFolder("korvexs-bench-sales-query"), kKey)) {
            QElapsedTimer t;
            t.start();
            generate(korvexsDMForm().mainADOC);
            std::printf("generated %d products and %d lines in %.1f s\n", kProducts, kLines, t.elapsed() / 1000.0);
        }
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
        forms::get<TxsdjcxForm>().OpenQuery(2);   // every grid over the placeholders; the showing answered at once
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

const QDate kMonth = kFirstDay.addMonths(18);

// "查询" over one month: the three views, filled together. range(0): 0 all customers, 1 one customer's name.
void BM_QueryOneMonth(benchmark::State& state) {
    setup();
    auto& w = forms::get<TxsdjcxForm>();
    w.DateEdit1->setDate(kMonth);
    w.DateEdit2->setDate(kMonth.addMonths(1).addDays(-1));
    w.Edit1->setText(state.range(0) ? customerOf(3) : QString());   // 客户4 has returns only
    auto& dm = korvexsDMForm();
    for (auto _ : state) w.BitBtn2Click();
    state.counters["sales"] = dm.ADOQ_yshxsd.recordCount();
    state.counters["lines"] = dm.ADOQ_xsdmx.recordCount();
    state.counters["products"] = w.DBGrid3->dataset() ? w.DBGrid3->dataset()->recordCount() : 0;
}
BENCHMARK(BM_QueryOneMonth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each view's datasets alone, read as "查询" reads them for every customer: 0 the sales with the first
// one's lines, 1 the summary with the first product's sales, 2 every line with its profit. range(1): the
// period in months.
void BM_EachView(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    const QString from = dateText(kMonth), to = dateText(kMonth.addMonths(int(state.range(1))).addDays(-1));
    auto reopen = [&](db::Dataset& ds) -> db::Dataset& {
        ds.close();
        ds.clearFilter();
        ds.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to);
        return ds;
    };
    int rows = 0;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            reopen(dm.ADOQ_yshxsd).open();
            dm.ADOQ_djmxdjh.close();
            dm.ADOQ_djmxdjh.param(QStringLiteral("djh"), dm.ADOQ_yshxsd.fieldText(QStringLiteral("单据号"))).open();
            rows = dm.ADOQ_yshxsd.recordCount();
            break;
        case 1:
            reopen(dm.ADOQ_xsdhz).open();
            reopen(dm.ADOQ_xsdhzmx)
                .param(QStringLiteral("spbh"), dm.ADOQ_xsdhz.fieldText(QStringLiteral("商品编号")))
                .open();
            rows = dm.ADOQ_xsdhz.recordCount();
            break;
        default:
            dm.ADOQ_xsdmx.clearFilter();
            dm.OpenSaleLines(dm.ADOQ_xsdmx, from, to);
            rows = dm.ADOQ_xsdmx.recordCount();
            break;
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_EachView)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({2, 12})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// Beside the year's detail view: the statement that sorted every line by number, timed, and its rows
// compared with the view's: same = 1 when every value is the same, in the same order.
void BM_DetailYearSortedInSql(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    db::Dataset sorted(
        &dm.mainADOC,
        QStringLiteral("select [开单日期] as [销售日期],[单据明细].[单据号],[原始单号],[单据明细].[商品编号],"
                       "[单据明细].[商品名称],([单价]*[折扣率]) as [单价],[数量],[总金额],([总金额]-[数量]*[成本价]) as [利润],"
                       "[单据明细].[单位],[单据明细].[规格型号],[单据明细].[颜色],[仓库名称] as [仓库],[经办人],[客户名称] "
                       "from [单据明细],[单据汇总],[商品信息] where [单据明细].[单据号]=[单据汇总].[单据号] "
                       "and [单据明细].[商品编号]=[商品信息].[商品编号] and [开单日期]>=:time1 and [开单日期]<=:time2 "
                       "and [状态]='已审核' and [业务类型]='商品销售' order by [单据明细].[单据号] DESC"));
    const QString from = dateText(kMonth), to = dateText(kMonth.addMonths(12).addDays(-1));
    for (auto _ : state) {
        sorted.close();
        sorted.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to).open();
    }
    db::Dataset& listed = dm.ADOQ_xsdmx;
    listed.clearFilter();
    dm.OpenSaleLines(listed, from, to);
    bool same = sorted.recordCount() == listed.recordCount() && sorted.fieldNames() == listed.fieldNames();
    for (int r = 0; same && r < sorted.recordCount(); ++r)
        for (int k = 0; same && k < sorted.fieldCount(); ++k)
            same = sorted.kind(r, k) == listed.kind(r, k) && sorted.value(r, k) == listed.value(r, k);
    state.counters["rows"] = sorted.recordCount();
    state.counters["same"] = same ? 1 : 0;
}
BENCHMARK(BM_DetailYearSortedInSql)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A click on another product of the summary: its sales of the month read again.
void BM_SummaryCellClick(benchmark::State& state) {
    setup();
    auto& w = forms::get<TxsdjcxForm>();
    w.DateEdit1->setDate(kMonth);
    w.DateEdit2->setDate(kMonth.addMonths(1).addDays(-1));
    w.Edit1->clear();
    w.BitBtn2Click();
    for (auto _ : state) w.DBGrid3CellClick();
}
BENCHMARK(BM_SummaryCellClick)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
