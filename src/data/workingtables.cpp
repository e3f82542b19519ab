/*
 * Turns a fixed description of each scratch table into the SQL that empties, fills, reads, copies
 * and renumbers it, so callers pass an enum value and column names instead of SQL. The
 * descriptions are parsed once, on first use, and every operation looks its table up there.
 * Serials are derived from the row count, which works as long as the rows are numbered without
 * gaps; deletion therefore renumbers what remains. Copying and deleting run inside a transaction,
 * while the other operations leave that to the caller.
 */
#include "data/workingtables.h"

#include <map>

#include "db/error.h"
#include "db/statement.h"

namespace {

// "序号:n 商品名称 单位 …": a column per word, ":n" for a number.
WorkingTableColumns describe(const char* table, const char* columns) {
    WorkingTableColumns t{QString::fromUtf8(table), {}};
    for (const QString& w : QString::fromUtf8(columns).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The suffix is cut off the stored name: "单价:n" becomes 单价 with number true, while "单位"
        // stays whole with number false.
        const bool number = w.endsWith(QLatin1String(":n"));
        t.columns.push_back({number ? w.chopped(2) : w, number});
    }
    return t;
}

const std::map<WorkingTable, WorkingTableColumns>& tables() {
    using W = WorkingTable;
    // Word order matters here: AppendWorkingRow inserts without naming columns, so a swapped pair
    // would put values under the wrong headings. 序号 has to come first to be recognised as a
    // serial.
    static const char* kLines = "序号:n 商品名称 单位 规格型号 颜色 单价:n 数量:n 总金额:n 商品编号";
    static const char* kSales = "序号:n 商品名称 单位 规格型号 颜色 单价:n 折扣率:n 数量:n 总金额:n 商品编号";
    static const char* kLoans = "序号:n 商品名称 单位 规格型号 颜色 数量:n 商品编号";
    static const char* kProduction = "序号:n 产品编号 产品名称 单位 规格 颜色 生产数量:n 生产成本:n 产品总成本:n";
    static const char* kLossGain = "序号:n 商品名称 单位 规格型号 颜色 数量:n 备注 商品编号";
    static const std::map<W, WorkingTableColumns> m = {
        {W::Lines, describe("临时单据", kLines)},
        {W::Basket, describe("临时新增单据", kLines)},
        {W::SaleLines, describe("临时销售单", kSales)},
        {W::SaleBasket, describe("临时新增销售单", kSales)},
        {W::LoanLines, describe("临时借货单", kLoans)},
        {W::LoanBasket, describe("临时新增借货单", kLoans)},
        {W::ProductionLines, describe("临时生产单", kProduction)},
        {W::ProductionBasket, describe("临时新增生产单", kProduction)},
        {W::RecipeLines, describe("临时配料单", "配料编号 配料名称 配料类型 数量:n 仓库")},
        {W::MaterialNeeds, describe("配料需求", "配料编号 配料名称 成本:n 配料数量:n 需求量:n 需求成本:n 库存量:n 仓库")},
        {W::Unreturned, describe("未归还商品", "商品编号 商品名称 单位 规格型号 颜色 借货数量:n")},
        {W::QuotationLines, describe("临时报价单", "序号:n 商品编号 商品名称 报价:n")},
        {W::LossGainLines, describe("临时报损单", kLossGain)},
        {W::LossGainBasket, describe("临时新增报损单", kLossGain)},
        {W::SplitLines, describe("临时拆分单", "序号:n 拆分成的商品名称 单位 规格型号 颜色 单价:n 数量:n 总金额:n 商品编号")},
        {W::BundleLines, describe("临时捆绑单", "序号:n 被捆绑的商品名称 单位 规格型号 颜色 单价:n 数量:n 总金额:n 商品编号")},
        {W::StocktakeLines, describe("临时盘点商品", "商品编号 商品名称 单位 库存数量:n 盘点数量:n 规格型号 颜色")},
        {W::HeldSalesList, describe("临时挂帐单", "单据号 商品名称 备注")},
    };
    return m;
}

QString bracketed(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

QString columnList(const QStringList& names) {
    QStringList b;
    for (const QString& n : names) b << bracketed(n);
    return b.join(QLatin1Char(','));
}

int rowCount(db::Connection& c, const WorkingTableColumns& t) {
    return c.scalar("select count(*) from " + bracketed(t.table)).toInt();
}

}  // namespace

QStringList WorkingTableColumns::names() const {
    QStringList l;
    for (const auto& col : columns) l << col.name;
    return l;
}

// The reference stays valid for the life of the program, since the map is static and const. An
// enum value without an entry in the map makes at() throw std::out_of_range.
const WorkingTableColumns& workingTableColumns(WorkingTable t) { return tables().at(t); }

// The enum's order comes from std::map, which iterates by key, not from the order of the entries
// in tables().
const std::vector<WorkingTable>& allWorkingTables() {
    static const std::vector<WorkingTable> all = [] {
        std::vector<WorkingTable> v;
        for (const auto& [t, columns] : tables()) v.push_back(t);
        return v;
    }();
    return all;
}

QString workingTableName(WorkingTable t) { return workingTableColumns(t).table; }

// The next append finds a count of 0, so numbering starts again at 1.
void EmptyWorkingTable(db::Connection& c, WorkingTable t) { c.exec("delete from " + bracketed(workingTableName(t))); }

int AppendWorkingRow(db::Connection& c, WorkingTable t, const QVariantMap& row) {
    const WorkingTableColumns& def = workingTableColumns(t);
    const QStringList names = def.names();
    // Checked before anything is written, so a misspelt column name raises an error instead of
    // silently leaving a null.
    for (auto it = row.begin(); it != row.end(); ++it)
        if (!names.contains(it.key()))
            throw db::Error(QStringLiteral("“%1”没有“%2”这一列！").arg(def.table, it.key()));
    // With three rows numbered 1 to 3 the new one gets 4. A gap in the numbering would make this
    // repeat an existing serial.
    const int serial = rowCount(c, def) + 1;
    db::Params params;
    QStringList placeholders;
    for (int i = 0; i < names.size(); ++i) {
        const QString p = QStringLiteral("c%1").arg(i);
        placeholders << QLatin1Char(':') + p;
        // Parameters are named by position, c0, c1 and so on. A 序号 supplied by the caller is
        // passed over in favour of the computed one.
        params.emplace_back(p, def.serial() && i == 0 ? QVariant(serial) : row.value(names[i]));
    }
    // by position: the table's columns in their order
    c.exec("insert into " + bracketed(def.table) + " values(" + placeholders.join(QLatin1Char(',')) + ")", params);
    return serial;
}

std::vector<QVariantMap> ReadWorkingRows(db::Connection& c, WorkingTable t) {
    const WorkingTableColumns& def = workingTableColumns(t);
    const QStringList names = def.names();
    db::Statement& st = c.prepare("select " + columnList(names) + " from " + bracketed(def.table) + " order by rowid");
    st.reset();
    std::vector<QVariantMap> rows;
    while (st.step()) {
        // The map sorts its keys, so a row doesn't keep the column order; use names() where that
        // matters.
        QVariantMap r;
        for (int i = 0; i < names.size(); ++i) r.insert(names[i], st.value(i));
        rows.push_back(r);
    }
    // The statement stays in the connection's cache after this function returns, so its finished
    // read is ended here.
    st.reset();
    return rows;
}

int CopyBasketIntoLines(db::Connection& c, WorkingTable basket, WorkingTable lines) {
    const WorkingTableColumns& from = workingTableColumns(basket);
    const WorkingTableColumns& to = workingTableColumns(lines);
    QStringList target, source;
    for (const auto& col : to.columns) {
        // Copying SaleBasket into Lines, for instance, drops 折扣率, which Lines doesn't have.
        if (!from.names().contains(col.name)) continue;
        target << bracketed(col.name);
        source << (to.serial() && col.name == to.columns.front().name ? QStringLiteral("[序号]+:offset")
                                                                        : bracketed(col.name));
    }
    db::Transaction tr(c);
    // Counted before the insert, so that the copied rows don't raise their own offset.
    const int offset = rowCount(c, to);
    c.exec("insert into " + bracketed(to.table) + " (" + target.join(QLatin1Char(',')) + ") select " +
               source.join(QLatin1Char(',')) + " from " + bracketed(from.table) + " order by rowid",
           {{QStringLiteral("offset"), offset}});
    const int copied = c.changes();
    tr.commit();
    return copied;
}

void RenumberWorkingTable(db::Connection& c, WorkingTable t) {
    const QString table = bracketed(workingTableName(t));
    if (!workingTableColumns(t).serial()) return;
    // Each row's serial is the number of rows whose rowid is not above its own: rowids 1, 3, 4
    // become 1, 2, 3. The old serials play no part, so gaps in them do no harm.
    c.exec("update " + table + " set [序号]=(select count(*) from " + table + " x where x.rowid<=" + table + ".rowid)");
}

// Meant for tables with 序号, as the row is found by that column.
bool DeleteWorkingRow(db::Connection& c, WorkingTable t, int serial) {
    const QString table = bracketed(workingTableName(t));
    db::Transaction tr(c);
    c.exec("delete from " + table + " where [序号]=:xh", {{QStringLiteral("xh"), serial}});
    // Read before renumbering, whose update would replace the delete's count.
    if (c.changes() == 0) return false;
    RenumberWorkingTable(c, t);
    tr.commit();
    return true;
}
