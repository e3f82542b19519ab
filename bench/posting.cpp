// Posting an audited 20-line purchase receipt on a database of realistic size (20,000 products,
// 1,000,000 document lines): as one transaction, and with the same statements each committing by itself.
// The generated database is kept under /tmp between runs.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <random>

#include "benchdb.h"
#include "data/money.h"
#include "data/newdatabase.h"
#include "data/numbering.h"
#include "data/posting.h"
#include "db/connection.h"
#include "purchasing/tradedoc.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kLines = 1000000;
constexpr int kLinesPerDocument = 20;
const QString kFolder = benchdb::benchFolder("korvexs-bench-posting");
// A throw-away file made by this program alone; its key protects nothing.
const QString kKey = QStringLiteral("bench-posting-key");

db::Connection* g_conn = nullptr;
QDate g_day;            // documents go on days no earlier run used, 9,000 a day at most
int g_dayCount = 0;
std::mt19937 g_random(20090301);

using benchdb::productCode;

void generate(db::Connection& c) {
    QElapsedTimer t;
    t.start();
    db::Transaction tx(c);
    benchdb::insertStockedProducts(c, kProducts);
    const QDate first(2008, 1, 1);
    const int documents = kLines / kLinesPerDocument;
    for (int d = 0; d < documents; ++d) {
        const QDate day = first.addDays(d / 100);
        const QString number = "CJ" + day.toString("yyMMdd") + QString::asprintf("%04d", d % 100 + 1);
        c.exec("insert into [进货单号] values(:d,:n)", {{"d", dateText(day)}, {"n", number}});
        c.exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
               "[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],[单据类型],"
               "[客户对象]) values(:n,:d,'已审核','普通供货商','主仓库',200,200,0,0,'','','','',0,'采购进货','进货支付',"
               "'','进货单',1)",
               {{"n", number}, {"d", dateText(day)}});
        for (int l = 0; l < kLinesPerDocument; ++l) {
            const int p = int(g_random() % kProducts);
            c.exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],"
                   "[总金额]) values(:n,:c,'','标准','','个',10,1,1,10)",
                   {{"n", number}, {"c", productCode(p)}});
        }
    }
    tx.commit();
    std::printf("generated %d products and %d lines in %.1f s\n", kProducts, kLines, t.elapsed() / 1000.0);
}

void openDatabase() {
    const QString path = data::databaseFilePath(kFolder);
    static db::Connection c;
    if (!QFile::exists(path)) {
        QDir().mkpath(kFolder);
        data::createDatabase(kFolder, kKey, QStringLiteral("bench-super-user"));
        c.open(path, kKey);
        generate(c);
    } else {
        c.open(path, kKey);
    }
    g_conn = &c;
    const QString last = c.scalar("select max([开单日期]) from [进货单号]").toString();
    g_day = QDate::fromString(last, "yyyy-MM-dd").addDays(1);
}

struct Receipt {
    TradeHeader header;
    std::vector<TradeLine> lines;
};

Receipt nextReceipt() {
    if (++g_dayCount > 9000) {
        g_dayCount = 1;
        g_day = g_day.addDays(1);
    }
    Receipt r;
    r.header = makeTradeHeader(TradeKind::PurchaseReceipt);
    r.header.date = dateText(g_day);
    r.header.party = QStringLiteral("普通供货商");
    r.header.warehouse = QStringLiteral("主仓库");
    r.header.handler = QStringLiteral("经办人");
    r.header.operatorName = QStringLiteral("超级用户");
    double due = 0;
    for (int i = 0; i < kLinesPerDocument; ++i) {
        TradeLine l;
        l.productCode = productCode(int(g_random() % kProducts));
        l.unit = QStringLiteral("个");
        l.price = 12.5;
        l.quantity = 3;
        l.amount = LineAmount(l.price, l.quantity);
        due = MoneyAdd(due, l.amount);
        r.lines.push_back(l);
    }
    r.header.due = due;
    r.header.paid = due - 50;
    r.header.debt = 50;
    return r;
}

void BM_PostReceiptInOneTransaction(benchmark::State& state) {
    for (auto _ : state) {
        Receipt r = nextReceipt();
        benchmark::DoNotOptimize(SaveTradeDocument(*g_conn, r.header, r.lines));
    }
    state.counters["documents_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The same statements in the same order, each committing by itself as the original did.
void BM_PostReceiptStatementByStatement(benchmark::State& state) {
    db::Connection& c = *g_conn;
    for (auto _ : state) {
        Receipt r = nextReceipt();
        TradeHeader& h = r.header;
        h.number = ReserveDocumentNumber(c, DocumentFamily::PurchaseReceipt, g_day);
        for (auto& l : r.lines) {
            l.number = h.number;
            InsertTradeLine(c, l);
        }
        InsertTradeHeader(c, h);
        AdjustPartyBalance(c, PartyKind::Supplier, h.party, h.debt);
        c.exec("insert into [现金银行明细] ([日期],[单据号],[科目名称],[单据类型],[金额],[经办人],[供货商/客户],[备注]) "
               "values(:rq,:djh,:kmmc,:djlx,:je,:jbr,:khmc,:bz)",
               {{"rq", h.date}, {"djh", h.number}, {"kmmc", kCashAccount}, {"djlx", "采购进货"}, {"je", -h.paid},
                {"jbr", h.handler}, {"khmc", h.party}, {"bz", h.remark}});
        const double balance =
            c.scalar("select [累计余额] from [帐户信息] where [现金及银行]=:xjyh", {{"xjyh", kCashAccount}}).toDouble();
        c.exec("update [帐户信息] set [累计余额]=:ljye where [现金及银行]=:xjyh",
               {{"ljye", MoneyAdd(balance, -h.paid)}, {"xjyh", kCashAccount}});
        for (const auto& l : r.lines) PostReceiptLine(c, l, h.warehouse, h.date);
    }
    state.counters["documents_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PostReceiptInOneTransaction)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PostReceiptStatementByStatement)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    openDatabase();
    std::printf("database: %d products, %d document lines\n",
                g_conn->scalar("select count(*) from [商品信息]").toInt(),
                g_conn->scalar("select count(*) from [单据明细]").toInt());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
