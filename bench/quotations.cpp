// The quotation window on a large price book: 1,000,000 rows of each side, 100,000 of them dated in the
// 31 days of the window's opening period, the rest over the ten years before. Opening a tab's list reads
// the 100,000 rows of the period in party and product order; a query narrows them by party. A 30-day
// period of the older years shows what the 报价日期 index gives: only its rows are read.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "relations/bjgl.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kRecent = 100000;
constexpr int kCustomers = 500;
constexpr int kProducts = 2000;

QTemporaryDir* made = nullptr;   // removed when the benchmarks are done

void insertQuotations(db::Connection& c, const QString& table, const QString& partyColumn, const QString& priceColumn,
                      const QString& partyPrefix) {
    const QDate today = QDate::currentDate();
    const QString sql = QStringLiteral("insert into [%1] ([%2],[商品编号],[商品名称],[单位],[规格型号],[颜色],[报价日期],[%3],"
                                       "[预设进价],[预设售价],[备注]) values(:p,:k,:n,'个','M6','黑',:d,:b,1.5,2.5,'')")
                            .arg(table, partyColumn, priceColumn);
    // Saved day by day as the window saves them: the older rows over the ten years before the period, then
    // the recent ones over its 31 days, so a day's rows lie together as in a real file.
    constexpr int kOlder = kRows - kRecent;
    for (int i = 0; i < kRows; ++i) {
        const QDate d = i < kOlder ? today.addDays(-31 - 3649 + qint64(i) * 3650 / kOlder)
                                   : today.addDays(-30 + qint64(i - kOlder) * 31 / kRecent);
        c.execute(sql, {{"p", QString(partyPrefix + QString::number(i % kCustomers))},
                        {"k", benchdb::productCode(i % kProducts)},
                        {"n", QStringLiteral("商品%1").arg(i % kProducts)},
                        {"d", d.toString(QStringLiteral("yyyy-MM-dd"))},
                        {"b", 1 + (i % 97) / 10.0}});
    }
}

QTemporaryDir* folder() {
    static QTemporaryDir* dir = made = [] {
        auto* d = new QTemporaryDir;
        if (benchdb::connectProgramFolder(d->path(), QStringLiteral("bench-key"))) {
            QElapsedTimer t;
            t.start();
            auto& c = korvexsDMForm().mainADOC;
            db::Transaction tx(c);
            insertQuotations(c, QStringLiteral("我方报价"), QStringLiteral("客户名称"), QStringLiteral("我方报价"),
                             QStringLiteral("客户"));
            insertQuotations(c, QStringLiteral("供货商报价"), QStringLiteral("供货商名称"), QStringLiteral("供货商报价"),
                             QStringLiteral("供货商"));
            tx.commit();
            std::fprintf(stderr, "generated 2 x %d quotations in %.1f s\n", kRows, t.elapsed() / 1000.0);
        }
        app::setCurrentOperator(QStringLiteral("超级用户"));
        return d;
    }();
    return dir;
}

// A tab's list over 30 days ending `state.range(0)` days ago: the period's rows read, the grid reset over
// them. 0 is the window's opening period (100,000 rows); 2000 a period of the older years (some 7,600).
void BM_ListTheQuotationsOfThirtyDays(benchmark::State& state) {
    folder();
    auto& w = forms::get<TbjglForm>();
    const QuotationSide& side = QuotationSide::Customer();
    const QDate end = QDate::currentDate().addDays(-state.range(0));
    w.tab(side).from->setDate(end.addDays(-30));
    w.tab(side).to->setDate(end);
    for (auto _ : state) w.ReloadList(side);
    state.counters["rows"] = side.list().recordCount();
}
BENCHMARK(BM_ListTheQuotationsOfThirtyDays)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);

// 查询 with a party name: the period read again and narrowed.
void BM_QueryTheQuotationsOfOneCustomer(benchmark::State& state) {
    folder();
    auto& w = forms::get<TbjglForm>();
    const QuotationSide& side = QuotationSide::Customer();
    w.tab(side).from->setDate(QDate::currentDate().addDays(-30));
    w.tab(side).to->setDate(QDate::currentDate());
    w.tab(side).name->setText(QStringLiteral("客户17"));
    for (auto _ : state) w.Query(side);
    state.counters["rows"] = side.list().recordCount();
    w.tab(side).name->clear();
}
BENCHMARK(BM_QueryTheQuotationsOfOneCustomer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int rc = benchdb::runWindowBenchmarks(argc, argv);
    delete made;   // the generated database
    return rc;
}
