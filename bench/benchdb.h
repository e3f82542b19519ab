#pragma once
// What the benchmark programs share: a database made and connected for the data module, the generated
// categories and stocked products, and the main of a program that shows windows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QVariant>
#include <functional>

#include "data/korvexsDM.h"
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
