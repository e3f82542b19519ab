// The sales window's pending tab on a database of 20,000 products and 1,000,000 document lines (48,000
// audited sales and 2,000 pending ones, 20 lines each): opening the tab's list over the 2,000 pending
// sales with the lines of the first, and auditing a 50-line pending sale through the audit dialog
// (postings and the list reopened included), and the audit transaction alone. The database is made
// afresh under a temporary folder.
#include <benchmark/benchmark.h>

#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "sales/salesave.h"
#include "sales/spxs.h"
#include "sales/spxsdjsh.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kSales = 50000;
constexpr int kPending = 2000;
constexpr int kLinesPerSale = 20;

// The operator of the benchmark: every question answered OK, the audit confirmed, other windows closed.
class BenchUi : public ui::Ui {
public:
    ui::Answer message(const ui::Message& m) override {
        if (m.icon == ui::Icon::Error) fprintf(stderr, "%s\n", qPrintable(m.text));
        return ui::Answer::Ok;
    }
    int modal(QDialog* d) override {
        if (auto* audit = dynamic_cast<TspxsdjshForm*>(d)) {
            audit->BitBtn1->click();
            return QDialog::Accepted;
        }
        return QDialog::Rejected;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

using benchdb::productCode;

void generate(db::Connection& c) {
    db::Transaction t(c);
    benchdb::insertCategories(c, 200, 20);
    benchdb::insertStockedProducts(c, kProducts);
    c.exec("insert into [员工信息] ([员工姓名]) values('张三')");
    c.exec("insert into [客户] ([客户名称],[我方应收金额]) values('甲客户',0)");
    for (int s = 0; s < kSales; ++s) {
        const QString number = QStringLiteral("XS23%1%2").arg(s / 9999 + 1, 4, 10, QLatin1Char('0')).arg(s % 9999 + 1, 4, 10, QLatin1Char('0'));
        const bool pending = s >= kSales - kPending;
        c.exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
               "[优惠金额],[经办人],[操作员],[退货],[业务类型],[单据说明],[销售类型],[单据类型],[客户对象]) "
               "values(:d,:t,:s,'甲客户','主仓库',:a,:a,0,0,'张三','超级用户',0,'商品销售',"
               "'销售付款','商品销售付款','销售单',2)",
               {{"d", number},
                {"t", dateText(QDate(2023, 1, 1).addDays(s / 50))},
                {"s", pending ? QStringLiteral("待审核") : QStringLiteral("已审核")},
                {"a", 100 + s % 997 + (s % 100) / 100.0}});   // amounts and dates that vary, as the grid measures them
        for (int l = 0; l < kLinesPerSale; ++l)
            c.exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],"
                   "[总金额]) values(:d,:c,'商品','标准','','个',10,1,1,10)",
                   {{"d", number}, {"c", productCode((s * kLinesPerSale + l) % kProducts)}});
    }
    t.commit();
}

struct Setup {
    QTemporaryDir dir;
    Setup() {
        benchdb::connectProgramFolder(dir.path(), QStringLiteral("bench-pending-sales-key"));
        generate(korvexsDMForm().mainADOC);
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// A fresh 50-line pending sale of 500, its products taken in turn.
QString savePendingSale(db::Connection& c, int round) {
    std::vector<WorkingLine> lines;
    for (int l = 0; l < 50; ++l) {
        WorkingLine line;
        line.productCode = productCode((round * 50 + l) % kProducts);
        line.productName = QStringLiteral("商品");
        line.unit = QStringLiteral("个");
        line.price = 2.5;
        line.discountRate = 0.8;
        line.quantity = 5;
        line.amount = 10;
        lines.push_back(line);
    }
    SaleEntry e;
    e.date = QStringLiteral("2024-03-01");
    e.customer = QStringLiteral("甲客户");
    e.warehouse = QStringLiteral("主仓库");
    e.handler = QStringLiteral("张三");
    e.operatorName = QStringLiteral("超级用户");
    e.due = 500;
    e.received = 500;
    return SaveSale(c, e, lines);
}

void BM_OpenPendingSalesTab(benchmark::State& state) {
    setup();
    auto& w = forms::get<TspxsForm>();
    auto& pending = korvexsDMForm().ADODS_dshxsd;
    for (auto _ : state) w.ReopenPendingList();
    state.counters["pending"] = pending.recordCount();
    if (pending.recordCount() < kPending) state.SkipWithError("the list has not the expected rows");
}
BENCHMARK(BM_OpenPendingSalesTab)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The pending list's query alone, without the grid and the lines.
void BM_PendingListQuery(benchmark::State& state) {
    setup();
    auto& pending = korvexsDMForm().ADODS_dshxsd;
    for (auto _ : state) {
        pending.close();
        pending.open();
    }
}
BENCHMARK(BM_PendingListQuery)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Audit50LinePendingSale(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    auto& w = forms::get<TspxsForm>();
    auto& audit = forms::get<TspxsdjshForm>();
    const QString countAudited = QStringLiteral("select count(*) from [单据汇总] where [状态]='已审核'");
    const int before = dm.mainADOC.scalar(countAudited).toInt();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString number = savePendingSale(dm.mainADOC, round);
        w.ReopenPendingList();
        dm.ADODS_dshxsd.locate(QStringLiteral("单据号"), number);
        ++round;
        state.ResumeTiming();
        audit.OpenAudit();
    }
    if (dm.mainADOC.scalar(countAudited).toInt() - before != round) state.SkipWithError("a sale was not audited");
}
BENCHMARK(BM_Audit50LinePendingSale)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The audit's transaction alone (state, receivable, cash, 50 product and stock rows), without the list.
void BM_AuditTransaction50Lines(benchmark::State& state) {
    setup();
    auto& c = korvexsDMForm().mainADOC;
    int round = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        const QString number = savePendingSale(c, round++);
        state.ResumeTiming();
        AuditPendingDocument(c, TradeKind::Sale, number, 500, 0, 0, QStringLiteral("2024-03-02"));
    }
}
BENCHMARK(BM_AuditTransaction50Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
