#pragma once
// What the benchmark programs share: a database made and connected for the data module, the generated
// categories and stocked products, and the main of a program that shows windows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QVariant>
#include <functional>

#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "data/newdatabase.h"
#include "db/connection.h"
#include "platform/programfolder.h"
#include "platform/settings.h"
#include "ui/forms.h"

namespace benchdb {

// Where a benchmark keeps its generated database: under $KORVEXS_BENCH_DIR when set (so benchmarks
// of several checkouts do not share one file), else under /tmp.
inline QString benchFolder(const char* name) {
    const QByteArray root = qgetenv("KORVEXS_BENCH_DIR");
    return (root.isEmpty() ? QStringLiteral("/tmp") : QString::fromLocal8Bit(root)) + QStringLiteral("/") +
           QLatin1String(name);
}

inline QString productCode(int i) { return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')); }

// Makes the program folder's database when it is missing, sets the folder and its key, connects the data
// module. True when the file was made now, so the caller generates its rows once.
inline bool connectProgramFolder(const QString& folder, const QString& key) {
    const bool fresh = !QFile::exists(data::databaseFilePath(folder));
    if (fresh) {
        QDir().mkpath(folder);
        data::createDatabase(folder, key, QStringLiteral("bench-super-user"));
    }
    platform::setProgramFolder(folder);
    platform::writeInstallationSetting(QStringLiteral("DatabasePassword"), key);
    korvexsDMForm().connect();
    return fresh;
}

// Categories 1 to `count`: the first `roots` at the top, each later one under one of them in turn.
inline void insertCategories(db::Connection& c, int count, int roots) {
    for (int i = 1; i <= count; ++i)
        c.exec("insert into [商品类型] ([商品类型],[父结点]) values(:n,:p)",
               {{"n", QStringLiteral("类别%1").arg(i)}, {"p", i <= roots ? 0 : (i - 1) % roots + 1}});
}

// What a generated product may carry besides its code, name and price (1 + i % 97).
struct ProductExtras {
    std::function<QVariant(int)> category;       // 类别编号, none when empty
    std::function<QVariant(int)> purchaseDate;   // 进货日期, none when empty
};

// Products 0 to count − 1 (codes productCode(i), names 商品i), 100 of each in stock, in 主仓库 as well.
// The caller holds the transaction.
inline void insertStockedProducts(db::Connection& c, int count, const ProductExtras& extras = {}) {
    for (int i = 0; i < count; ++i) {
        const double price = 1.0 + i % 97;
        c.exec("insert into [商品信息] ([商品编号],[商品名称],[禁用],[单位],[规格型号],[颜色],[最近进价],[成本价],"
               "[库存数量],[销售总数],[销售总额],[类别编号],[进货日期]) "
               "values(:c,:n,'否','个','标准','',:p,:p,100,0,0,:k,:d)",
               {{"c", productCode(i)},
                {"n", QStringLiteral("商品%1").arg(i)},
                {"p", price},
                {"k", extras.category ? extras.category(i) : QVariant()},
                {"d", extras.purchaseDate ? extras.purchaseDate(i) : QVariant()}});
        c.exec("insert into [商品库存] values(:c,'主仓库',100,100,:p)", {{"c", productCode(i)}, {"p", price}});
    }
}

// ---- ten years of trade: parties and documents of every kind with their lines and cash rows

struct TenYears {
    int products = 20000;
    int suppliers = 500;          // "供货商1" …; the first is kBigSupplier
    int customers = 3000;         // "客户1" …
    int documents = 100000;       // spread evenly over 2015-01-01 … 2024-12-31
    int linesPerGoodsDocument = 11;
    int bigSupplierShare = 4;     // every 4th supplier document is the big supplier's
};
inline const QString kBigSupplier = QStringLiteral("甲大供货商");
inline QString supplierName(int i) { return i == 0 ? kBigSupplier : QStringLiteral("供货商%1").arg(i); }
inline QString customerName(int i) { return QStringLiteral("客户%1").arg(i); }

// Products, parties and documents: out of every 20 documents 6 purchase receipts, 1 purchase return,
// 1 payment, 10 sales, 1 customer return and 1 receipt; goods documents carry their lines, every
// document with money paid its cash row. Supplier documents are 40 % of all, so with the defaults the big
// supplier holds 10,000. One transaction; returns the number of lines written.
inline long long insertTenYears(db::Connection& c, const TenYears& t = {}) {
    db::Transaction tx(c);
    insertStockedProducts(c, t.products);
    for (int i = 0; i < t.suppliers; ++i)
        c.execute("insert into [供货商] ([供货商名称],[联系人],[联系电话],[我方应付金额],[联系地址],[备注]) "
                  "values(:n,'','',0,'','')",
                  {{"n", supplierName(i)}});
    for (int i = 0; i < t.customers; ++i)
        c.execute("insert into [客户] ([客户名称],[联系人],[联系电话],[我方应收金额],[联系地址],[备注]) "
                  "values(:n,'','',0,'','')",
                  {{"n", customerName(i)}});
    const QDate first(2015, 1, 1);
    const int days = first.daysTo(QDate(2024, 12, 31)) + 1;
    QHash<QString, int> serials;   // prefix + yymmdd -> last serial
    int supplierDocs = 0, customerDocs = 0;
    long long lines = 0;
    for (int d = 0; d < t.documents; ++d) {
        const QDate day = first.addDays(static_cast<qint64>(d) * days / t.documents);
        static const TradeKind kMix[20] = {
            TradeKind::PurchaseReceipt, TradeKind::Sale, TradeKind::PurchaseReceipt, TradeKind::Sale,
            TradeKind::PurchaseReceipt, TradeKind::Sale, TradeKind::PurchaseReturn,  TradeKind::Sale,
            TradeKind::PurchaseReceipt, TradeKind::Sale, TradeKind::SupplierPayment, TradeKind::Sale,
            TradeKind::PurchaseReceipt, TradeKind::Sale, TradeKind::CustomerReturn,  TradeKind::Sale,
            TradeKind::PurchaseReceipt, TradeKind::Sale, TradeKind::CustomerReceipt, TradeKind::Sale};
        const TradeKind kind = kMix[d % 20];
        TradeHeader h = makeTradeHeader(kind);
        const auto& k = tradeKindValues(kind);
        const bool supplier = k.party == PartyKind::Supplier;
        if (supplier) {
            const int n = supplierDocs++;
            h.party = n % t.bigSupplierShare == 0 ? kBigSupplier : supplierName(1 + n % (t.suppliers - 1));
        } else {
            h.party = customerName(customerDocs++ % t.customers);
        }
        const QString key = documentFamilyInfo(k.family).prefix + day.toString(QStringLiteral("yyMMdd"));
        h.number = key + QStringLiteral("%1").arg(++serials[key], 4, 10, QLatin1Char('0'));
        h.date = dateText(day);
        h.state = kStateAudited;
        h.handler = QStringLiteral("张三");
        h.operatorName = QStringLiteral("超级用户");
        const bool goods = kind != TradeKind::SupplierPayment && kind != TradeKind::CustomerReceipt;
        const int sign = kind == TradeKind::PurchaseReturn || kind == TradeKind::CustomerReturn ? -1 : 1;
        double total = 0;
        if (goods) {
            for (int l = 0; l < t.linesPerGoodsDocument; ++l) {
                TradeLine line;
                line.number = h.number;
                const int p = (d * 7 + l * 131) % t.products;
                line.productCode = productCode(p);
                line.productName = QStringLiteral("商品%1").arg(p);
                line.unit = QStringLiteral("个");
                line.price = 1.0 + p % 97;
                line.quantity = sign * (1 + l % 5);
                line.amount = line.price * line.quantity;
                total += line.amount;
                InsertTradeLine(c, line);
                ++lines;
            }
            h.due = total;
            h.paid = total;
        } else {
            h.description = QStringLiteral("现金");
            h.paid = 100 + d % 900;
            h.debt = -h.paid;
        }
        h.warehouse = goods ? QStringLiteral("主仓库") : QString();
        InsertTradeHeader(c, h);
        c.execute("insert into [现金银行明细] ([日期],[单据号],[科目名称],[单据类型],[金额],[经办人],[供货商/客户],[备注]) "
                  "values(:rq,:djh,'现金',:lx,:je,:jbr,:kh,'')",
                  {{"rq", h.date}, {"djh", h.number}, {"lx", k.cashKind.isEmpty() ? QStringLiteral("现金") : k.cashKind},
                   {"je", supplier ? -h.paid : h.paid}, {"jbr", h.handler}, {"kh", h.party}});
    }
    tx.commit();
    return lines;
}

// The main of a benchmark that shows windows: offscreen, and every window and the data module gone at
// the end, before the application.
inline int runWindowBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    forms::reset();
    resetKorvexsDMForm();
    return 0;
}

}  // namespace benchdb
