// Posting an audited 20-line purchase receipt on a database of realistic size (20,000 products,
// 1,000,000 document lines): the project's save as one transaction, the raw engine running the very same
// statements (the list below, prepared once) in one transaction, and the statements each committing by
// itself. The summary alternates the three on the same file and prints each as a ratio to the raw run.
// The generated database is kept under /tmp (or $KORVEXS_BENCH_DIR) between runs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "benchdb.h"
#include "data/money.h"
#include "data/newdatabase.h"
#include "data/numbering.h"
#include "data/posting.h"
#include "data/tradedoc.h"
#include "db/connection.h"

namespace {

// Generation writes kLines / kLinesPerDocument = 50,000 documents. These sizes shape the file only
// when it is generated, so after a change the kept file must be deleted. kProducts also bounds the
// random product index, and kLinesPerDocument also sizes the receipts posted later.
constexpr int kProducts = 20000;
constexpr int kLines = 1000000;
constexpr int kLinesPerDocument = 20;
const QString kFolder = benchdb::benchFolder("korvexs-bench-posting");
// A throw-away file made by this program alone; its key protects nothing.
const QString kKey = QStringLiteral("bench-posting-key");

// Null until openDatabase() has run. It points at that function's static connection, which nothing
// here deletes.
db::Connection* g_conn = nullptr;
QDate g_day;            // documents go on days no earlier run used, 9,000 a day at most
int g_dayCount = 0;
// The seed is fixed, so runs repeat the same draws. A run that generates the database first uses
// up a million of them and therefore posts other products than a run on the kept file.
std::mt19937 g_random(20090301);

using benchdb::productCode;

// Fills a new database with audited receipts, 100 a day from 2008-01-01, all in one transaction.
// For example d = 250 falls on 2008-01-03 and gets number CJ0801030051. The rows are inserted
// directly: the document loop changes no stock, supplier balance or cash.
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
        // openDatabase() later takes the latest day from this table, and the number lookup takes
        // the highest number from it, so every document needs its row here too.
        c.exec("insert into [进货单号] values(:d,:n)", {{"d", dateText(day)}, {"n", number}});
        c.exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
               "[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],[单据类型],"
               "[客户对象]) values(:n,:d,'已审核','普通供货商','主仓库',200,200,0,0,'','','','',0,'采购进货','进货支付',"
               "'','进货单',1)",
               {{"n", number}, {"d", dateText(day)}});
        for (int l = 0; l < kLinesPerDocument; ++l) {
            // Products are drawn with repetition, so a document may hold the same product twice.
            const int p = int(g_random() % kProducts);
            c.exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],"
                   "[总金额]) values(:n,:c,'','标准','','个',10,1,1,10)",
                   {{"n", number}, {"c", productCode(p)}});
        }
    }
    tx.commit();
    std::printf("generated %d products and %d lines in %.1f s\n", kProducts, kLines, t.elapsed() / 1000.0);
}

// Opens the kept database, or creates and fills it when the file does not exist. It must run
// before anything that uses g_conn or g_day.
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
    // Dates are stored as yyyy-MM-dd text, so the greatest text is the latest day. The last
    // generated document is of 2009-05-14, so the first run posts from 2009-05-15, where numbering
    // begins at 0001 again. Later runs start after the last day used by the earlier ones.
    const QString last = c.scalar("select max([开单日期]) from [进货单号]").toString();
    g_day = QDate::fromString(last, "yyyy-MM-dd").addDays(1);
}

// A receipt still without a document number: each way of posting reserves its own.
struct Receipt {
    TradeHeader header;
    std::vector<TradeLine> lines;
};

Receipt nextReceipt() {
    // The number has four digits for the day's serial, so the day moves on after 9,000 receipts,
    // before 9999 could be passed. The counter covers the receipts of all three ways of posting
    // together.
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
    // Paid and debt add up to due, and neither is zero, so each receipt moves both the cash
    // account and the supplier's payable.
    r.header.paid = due - 50;
    r.header.debt = 50;
    return r;
}


// ---- the raw engine

// The statements an audited purchase receipt runs, in its order, as the project's save runs them.
enum RawStatement {
    // The values index both kRawSql and RawPoster's st_, so a new statement must take the same
    // position here and in the list of texts. kRawStatements stays last, as it is the size of both
    // arrays.
    kHighestNumber, kReserveNumber, kInsertLine, kInsertHeader, kReadSupplier, kUpdateSupplier, kReadAccount,
    kInsertCash, kUpdateAccount, kReadProduct, kUpdateProduct, kReadStock, kUpdateStock, kInsertStock,
    kBegin, kCommit, kRawStatements
};
// SQLite numbers named parameters in order of first appearance, and post() binds by that number.
// In the supplier update, for instance, the amount is 1 and the name 2, so reordering a
// statement's parameters means changing its bindings as well.
const char* const kRawSql[kRawStatements] = {
    "select max([单据号]) from [进货单号] where [开单日期]=:rq",
    "insert into [进货单号] ([开单日期],[单据号]) values (:kdrq,:djh)",
    "insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],[总金额]) "
    "values(:djh,:spbh,:spmc,:ggxh,:ys,:dw,:dj,:zkl,:sl,:zje)",
    "insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
    "[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],[单据类型],[客户对象])"
    " values(:djh,:kdrq,:zt,:khmc,:ckmc,:yfje,:sfje,:qkje,:yhje,:jbr,:czy,:ysdh,:bz,:th,:ywlx,:djsm,:xslx,:djlx,"
    ":khdx)",
    "select [我方应付金额] from [供货商] where [供货商名称]=:ghsmc",
    "update [供货商] set [我方应付金额]=:yfje where [供货商名称]=:ghsmc",
    "select [累计余额] from [帐户信息] where [现金及银行]=:xjyh",
    "insert into [现金银行明细] ([日期],[单据号],[科目名称],[单据类型],[金额],[经办人],[供货商/客户],[备注]) "
    "values(:rq,:djh,:kmmc,:djlx,:je,:jbr,:khmc,:bz)",
    "update [帐户信息] set [累计余额]=:ljye where [现金及银行]=:xjyh",
    "select [库存数量],[成本价],[销售总数],[销售总额] from [商品信息] where [商品编号]=:spbh",
    "update [商品信息] set [库存数量]=:kcsl,[最近进价]=:zjjj,[成本价]=:cbj,[进货日期]=:jhrq where [商品编号]=:spbh",
    "select [数量] from [商品库存] where [商品编号]=:spbh and [收货仓库]=:shck",
    "update [商品库存] set [数量]=:sl where [商品编号]=:spbh and [收货仓库]=:shck",
    "insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values(:spbh,:shck,:qckc,:sl,:dj)",
    "BEGIN",
    "COMMIT",
};

// Holds one prepared statement per RawStatement on a borrowed database handle. The handle must
// stay open for as long as this object lives.
class RawPoster {
public:
    explicit RawPoster(sqlite3* h) : h_(h) {
        // Preparing everything here keeps SQL parsing out of post(). A failure is printed and
        // leaves that statement null.
        for (int i = 0; i < kRawStatements; ++i)
            if (sqlite3_prepare_v2(h_, kRawSql[i], -1, &st_[i], nullptr) != SQLITE_OK)
                std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(h_));
    }
    ~RawPoster() {
        for (sqlite3_stmt* st : st_) sqlite3_finalize(st);
    }

    // Writes one receipt in a single transaction: number, lines, header, supplier, cash, then
    // product and stock for each line. A failing write is reported and counted by done(), and the
    // posting still goes on to the commit.
    void post(const Receipt& r) {
        const TradeHeader& h = r.header;
        const QByteArray date = h.date.toUtf8(), party = h.party.toUtf8(), warehouse = h.warehouse.toUtf8();
        step(kBegin);
        sqlite3_stmt* st = use(kHighestNumber);
        text(st, 1, date);
        QByteArray number;
        int serial = 0;
        // max() over no rows still returns a row, holding NULL, hence the type test; the serial
        // then stays 0. Otherwise the 8 leading characters, CJ and the six date digits, are
        // skipped: CJ0905150007 gives 7, and the new number is CJ0905150008. The text must be read
        // before the reset, which ends its lifetime.
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT)
            serial = std::atoi(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) + 8);
        sqlite3_reset(st);
        number = "CJ" + QDate::fromString(h.date, "yyyy-MM-dd").toString("yyMMdd").toUtf8() +
                 QByteArray::number(serial + 1).rightJustified(4, '0');
        st = use(kReserveNumber);
        text(st, 1, date);
        text(st, 2, number);
        done(st);
        for (const TradeLine& l : r.lines) {
            st = use(kInsertLine);
            const QByteArray code = l.productCode.toUtf8(), unit = l.unit.toUtf8();
            text(st, 1, number);
            text(st, 2, code);
            // Name, specification and colour go in as empty text, not NULL.
            text(st, 3, "");
            text(st, 4, "");
            text(st, 5, "");
            text(st, 6, unit);
            sqlite3_bind_double(st, 7, l.price);
            sqlite3_bind_double(st, 8, l.discountRate);
            sqlite3_bind_double(st, 9, l.quantity);
            sqlite3_bind_double(st, 10, l.amount);
            done(st);
        }
        st = use(kInsertHeader);
        // The header's 19 parameters are bound in runs: 1 to 5 texts, 6 to 9 amounts, 10 to 13
        // texts with original number and remark empty, 14 the return flag, 15 to 18 the kind
        // texts, 19 the party kind. Inserting a column shifts every offset after it.
        const QByteArray texts[] = {number, date, h.state.toUtf8(), party, warehouse};
        for (int i = 0; i < 5; ++i) text(st, i + 1, texts[i]);
        sqlite3_bind_double(st, 6, h.due);
        sqlite3_bind_double(st, 7, h.paid);
        sqlite3_bind_double(st, 8, h.debt);
        sqlite3_bind_double(st, 9, h.discount);
        const QByteArray more[] = {h.handler.toUtf8(), h.operatorName.toUtf8(), "", ""};
        for (int i = 0; i < 4; ++i) text(st, i + 10, more[i]);
        sqlite3_bind_int(st, 14, 0);
        const QByteArray kinds[] = {h.businessType.toUtf8(), h.description.toUtf8(), h.salesType.toUtf8(),
                                    h.paperType.toUtf8()};
        for (int i = 0; i < 4; ++i) text(st, i + 15, kinds[i]);
        sqlite3_bind_int(st, 19, h.partyObject);
        done(st);
        // the supplier is required, then its payable grows by the debt
        readOne(kReadSupplier, party);
        // The value of the read just before is dropped; it stands for the check that the supplier
        // exists. This second one supplies the balance, so a payable of 1000 with a debt of 50
        // becomes 1050.
        const double payable = readOne(kReadSupplier, party);
        st = use(kUpdateSupplier);
        sqlite3_bind_double(st, 1, payable + h.debt);
        text(st, 2, party);
        done(st);
        const QByteArray cash = kCashAccount.toUtf8();
        const double balance = readOne(kReadAccount, cash);
        st = use(kInsertCash);
        text(st, 1, date);
        text(st, 2, number);
        text(st, 3, cash);
        text(st, 4, "采购进货");
        // Money paid out is a negative cash entry, and the account balance falls by the same
        // amount below. The unpaid part touches only the supplier.
        sqlite3_bind_double(st, 5, -h.paid);
        text(st, 6, h.handler.toUtf8());
        text(st, 7, party);
        text(st, 8, "");
        done(st);
        st = use(kUpdateAccount);
        sqlite3_bind_double(st, 1, balance - h.paid);
        text(st, 2, cash);
        done(st);
        // Each product is read inside the loop, after the previous line's updates, so a product
        // that occurs twice in the receipt builds on the stock and cost its first line left.
        for (const TradeLine& l : r.lines) {
            const QByteArray code = l.productCode.toUtf8();
            st = use(kReadProduct);
            text(st, 1, code);
            double stock = 0, cost = 0;
            if (sqlite3_step(st) == SQLITE_ROW) {
                stock = sqlite3_column_double(st, 0);
                cost = sqlite3_column_double(st, 1);
            }
            sqlite3_reset(st);
            st = use(kUpdateProduct);
            sqlite3_bind_double(st, 1, stock + l.quantity);
            sqlite3_bind_double(st, 2, l.price);
            // The new cost is the average weighted by quantity: 10 in stock at cost 10, plus 3
            // received for 37.5, gives 137.5 / 13, about 10.58.
            sqlite3_bind_double(st, 3, (stock * cost + l.amount) / (stock + l.quantity));
            text(st, 4, date);
            text(st, 5, code);
            done(st);
            st = use(kReadStock);
            text(st, 1, code);
            text(st, 2, warehouse);
            const bool found = sqlite3_step(st) == SQLITE_ROW;
            // The column has to be read before the reset. Whether a row was found also decides
            // between updating the warehouse's stock row and inserting one.
            const double quantity = found ? sqlite3_column_double(st, 0) : 0;
            sqlite3_reset(st);
            st = use(found ? kUpdateStock : kInsertStock);
            if (found) {
                sqlite3_bind_double(st, 1, quantity + l.quantity);
                text(st, 2, code);
                text(st, 3, warehouse);
            } else {
                text(st, 1, code);
                text(st, 2, warehouse);
                // A product new to this warehouse starts with an opening stock of 0 and takes
                // quantity and price from the line.
                sqlite3_bind_double(st, 3, 0);
                sqlite3_bind_double(st, 4, l.quantity);
                sqlite3_bind_double(st, 5, l.price);
            }
            done(st);
        }
        step(kCommit);
    }

private:
    sqlite3_stmt* use(RawStatement s) { return st_[s]; }
    static void text(sqlite3_stmt* st, int i, const QByteArray& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once. Several callers pass temporaries
        // such as h.handler.toUtf8(), which are gone before the statement is stepped. An empty
        // array binds as empty text, since constData() is not null.
        sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    // Runs a statement that returns no rows and resets it for the next use, after a failure too.
    // The reads cannot go through here, as a returned row would count as a failure.
    void done(sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE) {
            char* text = sqlite3_expanded_sql(st);
            std::fprintf(stderr, "step failed: %s\n%s\n", sqlite3_errmsg(h_), text);
            // The expanded text is allocated by SQLite and must be released with its own function.
            sqlite3_free(text);
            ++failures;
        }
        sqlite3_reset(st);
    }
    void step(RawStatement s) { done(st_[s]); }
    // Returns the first column for a key. A missing row and a NULL both come back as 0.
    double readOne(RawStatement s, const QByteArray& key) {
        sqlite3_stmt* st = use(s);
        text(st, 1, key);
        const double v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : 0;
        sqlite3_reset(st);
        return v;
    }

    sqlite3* h_;
    sqlite3_stmt* st_[kRawStatements] = {};

public:
    int failures = 0;   // must stay 0, or the baseline did less than the save
};

RawPoster& rawPoster() {
    // Built on first use, after openDatabase(). Being constructed later than the static
    // connection, it is destroyed earlier, so its statements are finalized while the database is
    // still open.
    static RawPoster p(g_conn->handle());
    return p;
}

void BM_PostReceiptRawEngine(benchmark::State& state) {
    for (auto _ : state) rawPoster().post(nextReceipt());
    state.counters["documents_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PostReceiptInOneTransaction(benchmark::State& state) {
    for (auto _ : state) {
        Receipt r = nextReceipt();
        benchmark::DoNotOptimize(SaveTradeDocument(*g_conn, r.header, r.lines));
    }
    state.counters["documents_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The same statements in the same order, each committing by itself as the original did.
void postStatementByStatement(Receipt r) {
    db::Connection& c = *g_conn;
    TradeHeader& h = r.header;
    // The number is reserved for g_day, not h.date. They agree because nextReceipt() took the date
    // from g_day, so a receipt must be posted before a later one moves the day on.
    h.number = ReserveDocumentNumber(c, DocumentFamily::PurchaseReceipt, g_day);
    for (auto& l : r.lines) {
        // The lines carry the document's number, so it must be reserved before the first one is
        // inserted.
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

void BM_PostReceiptStatementByStatement(benchmark::State& state) {
    for (auto _ : state) postStatementByStatement(nextReceipt());
    state.counters["documents_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Takes a copy, as sorting reorders it. An even count gives the upper of the two middle values: 1,
// 2, 3, 4 yields 3. An empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The project's save and the raw engine alternating document by document on the same file, and the
// commit-per-statement way in between them now and then; medians, each as a ratio to the raw run.
void summary() {
    // An unset, non-numeric or non-positive variable falls back to 400 rounds.
    const int rounds = qEnvironmentVariableIntValue("KORVEXS_POSTING_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("KORVEXS_POSTING_ROUNDS")
                           : 400;
    std::vector<double> project, raw, single;
    QElapsedTimer t;
    // Under an instruction counter one side alone: KORVEXS_POSTING_ONLY=project or raw.
    const QByteArray only = qgetenv("KORVEXS_POSTING_ONLY");
    // Any value other than raw posts through the project's save. No medians are printed in this
    // mode.
    if (!only.isEmpty()) {
        for (int i = 0; i < rounds; ++i) {
            Receipt a = nextReceipt();
            if (only == "raw")
                rawPoster().post(a);
            else
                SaveTradeDocument(*g_conn, a.header, a.lines);
        }
        std::printf("%d documents posted by %s\n", rounds, only.constData());
        return;
    }
    for (int i = 0; i < rounds; ++i) {
        // Both receipts are built before the clock starts, so only posting is timed here.
        // Alternating lets the growing file weigh on both sides alike.
        Receipt a = nextReceipt(), b = nextReceipt();
        t.start();
        SaveTradeDocument(*g_conn, a.header, a.lines);
        project.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        rawPoster().post(b);
        raw.push_back(t.nsecsElapsed() / 1e6);
        // The slow way is sampled every tenth round, 40 times in 400, beginning with the first.
        if (i % 10 == 0) {
            Receipt s = nextReceipt();
            t.start();
            postStatementByStatement(s);
            single.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    const double p = median(project), r = median(raw), s = median(single);
    if (single.empty()) return;
    std::printf("\nalternating, %d documents each (medians)\n", rounds);
    // The failure count also includes the raw benchmark's runs, which share the same poster.
    std::printf("raw engine, one transaction      %.3f ms   (%d failed statements)\n", r, rawPoster().failures);
    // Speed is raw time over project time: 0.9 ms against 1.0 ms prints 0.90, and above 1 means
    // faster than raw.
    std::printf("project save, one transaction    %.3f ms   speed %.2f of raw (target >= 0.9)\n", p, r / p);
    std::printf("commit per statement             %.3f ms   speed %.3f of raw\n", s, r / s);
}

// Wall time is used for these three because waiting for the disk at a commit takes no CPU time.
BENCHMARK(BM_PostReceiptInOneTransaction)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PostReceiptStatementByStatement)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PostReceiptRawEngine)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The benchmarks dereference g_conn, so the database has to be open before they run. The line
    // count printed next grows from run to run, as posted receipts stay in the kept file.
    openDatabase();
    std::printf("database: %d products, %d document lines\n",
                g_conn->scalar("select count(*) from [商品信息]").toInt(),
                g_conn->scalar("select count(*) from [单据明细]").toInt());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    return 0;
}
