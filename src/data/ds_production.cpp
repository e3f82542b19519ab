#include "data/ds_production.h"

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/nocase.h"
#include "db/statement.h"

namespace {

// ---- the materials summary
// The period's material rows are read once and summed in memory by code and name, as the grouping of the
// joined rows did: sorting a year's rows to group them cost far more than reading them. The sums go to a
// scratch table, which the dataset joins to the products.

// The rows of the period's audited orders, each with its order's and its own rowid, handed in walk order to
// the summing function (no row comes back per material row). upper() folds ASCII letters only, as NOCASE
// does, so the orders matched are those of m.[单据号]=h.[单据号]; the expression index answers it from its
// own columns.
const char* const kMaterialRowsFolded =
    "select korvexs_material_sum(h.rowid,m.rowid,m.[配料编号],m.[配料名称],m.[配料数量]*m.[生产数量]) "
    "from [生产单] h cross join "
    "[生产单配料明细] m indexed by [生产单配料明细_配料汇总] on upper(m.[单据号])=upper(h.[单据号]) "
    "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2";
// The same for a file made before that index.
const char* const kMaterialRows =
    "select korvexs_material_sum(h.rowid,m.rowid,m.[配料编号],m.[配料名称],m.[配料数量]*m.[生产数量]) "
    "from [生产单] h cross join "
    "[生产单配料明细] m indexed by [生产单配料明细_单据号] on m.[单据号]=h.[单据号] "
    "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2";

const QString kMaterialSums = QStringLiteral(
    "create temp table if not exists [生产配料汇总] ([配料编号] TEXT COLLATE NOCASE,[配料名称] TEXT COLLATE NOCASE,"
    "[配料总数])");

// Codes and names are distinct groups under NOCASE, so this order is the grouping's.
const QString kMaterialSummary = QStringLiteral(
    "select g.[配料编号],g.[配料名称],s.[单位],s.[规格型号],s.[颜色],g.[配料总数],s.[库存数量] as [库存剩余数量] "
    "from temp.[生产配料汇总] g join [商品信息] s on s.[商品编号]=g.[配料编号] order by g.[配料编号],g.[配料名称]");

// A value as the engine holds it.
struct Cell {
    int type = SQLITE_NULL;
    std::string bytes;

    void read(sqlite3_value* v) {
        type = sqlite3_value_type(v);
        if (type == SQLITE_NULL) {
            bytes.clear();
            return;
        }
        const void* p = type == SQLITE_BLOB ? sqlite3_value_blob(v) : static_cast<const void*>(sqlite3_value_text(v));
        bytes.assign(static_cast<const char*>(p), size_t(sqlite3_value_bytes(v)));
    }
    void bind(sqlite3_stmt* st, int position) const {
        if (type == SQLITE_NULL)
            sqlite3_bind_null(st, position);
        else if (type == SQLITE_BLOB)
            sqlite3_bind_blob(st, position, bytes.data(), int(bytes.size()), SQLITE_STATIC);
        else
            sqlite3_bind_text(st, position, bytes.data(), int(bytes.size()), SQLITE_STATIC);
    }
    // Into a grouping key: the kind, then the bytes with ASCII letters folded as NOCASE folds them.
    void appendKey(std::string& key) const {
        key += char('0' + type);
        db::appendFoldedAscii(key, bytes);
        key += '\0';
    }
};

struct MaterialRow {
    qint64 rowid = 0;
    Cell code, name;
    int type = SQLITE_NULL;   // of 配料数量*生产数量
    qint64 integer = 0;
    double real = 0;
};

// sum() as the engine keeps it: NULL adds nothing, integers are kept exactly until a real comes.
struct MaterialGroup {
    Cell code, name;   // the last row's, as the grouping shows
    qint64 count = 0, integerSum = 0;
    double realSum = 0;
    bool approx = false, overflow = false;

    void add(const MaterialRow& r) {
        if (r.type == SQLITE_NULL) return;
        ++count;
        if (r.type == SQLITE_INTEGER) {
            realSum += double(r.integer);
            if (!approx && !overflow && __builtin_add_overflow(integerSum, r.integer, &integerSum)) overflow = true;
        } else {
            realSum += r.real;
            approx = true;
        }
    }
    void bindSum(sqlite3_stmt* st, int position) const {
        if (count == 0)
            sqlite3_bind_null(st, position);
        else if (overflow)
            throw db::Error(QStringLiteral("integer overflow"));
        else if (approx)
            sqlite3_bind_double(st, position, realSum);
        else
            sqlite3_bind_int64(st, position, integerSum);
    }
};

// The grouping met each group's rows order by order, and in one order by rowid. Rows come here order by
// order; within one order the rows of one group come either together (from the summary's index) or by
// rowid (from the number index). A run of like rows of one order is summed by rowid when it ends, so each
// group adds its rows in the grouping's order and keeps the texts of its last row.
class MaterialSummer {
public:
    // One row: order rowid, row rowid, code, name, quantity.
    void add(sqlite3_value** v) {
        const qint64 order = sqlite3_value_int64(v[0]);
        if (used_ == run_.size()) run_.emplace_back();
        MaterialRow& r = run_[used_];
        r.rowid = sqlite3_value_int64(v[1]);
        r.code.read(v[2]);
        r.name.read(v[3]);
        sqlite3_value* quantity = v[4];
        r.type = sqlite3_value_type(quantity);
        if (r.type == SQLITE_INTEGER) r.integer = sqlite3_value_int64(quantity);
        else if (r.type == SQLITE_FLOAT) r.real = sqlite3_value_double(quantity);
        key_.clear();
        r.code.appendKey(key_);
        r.name.appendKey(key_);
        if (used_ > 0 && (order != order_ || key_ != runKey_)) {
            endRun();
            std::swap(run_[0], run_[used_]);
            used_ = 0;
        }
        if (used_ == 0) {
            order_ = order;
            runKey_.swap(key_);
        }
        ++used_;
    }
    // The groups, once every row was added.
    const std::unordered_map<std::string, MaterialGroup>& groups() {
        if (used_ > 0) endRun();
        used_ = 0;
        return groups_;
    }

private:
    // Sums the run's rows, run_[0, used_), by rowid.
    void endRun() {
        const auto begin = run_.begin(), end = run_.begin() + std::ptrdiff_t(used_);
        const auto byRowid = [](const MaterialRow& a, const MaterialRow& b) { return a.rowid < b.rowid; };
        if (!std::is_sorted(begin, end, byRowid)) std::sort(begin, end, byRowid);
        MaterialGroup& g = groups_[runKey_];
        for (auto it = begin; it != end; ++it) g.add(*it);
        g.code = run_[used_ - 1].code;
        g.name = run_[used_ - 1].name;
    }

    qint64 order_ = 0;
    std::string key_, runKey_;
    std::vector<MaterialRow> run_;
    size_t used_ = 0;
    std::unordered_map<std::string, MaterialGroup> groups_;
};

// The aggregate step of korvexs_material_sum: the summer is its user data.
void materialSumStep(sqlite3_context* context, int, sqlite3_value** values) {
    try {
        static_cast<MaterialSummer*>(sqlite3_user_data(context))->add(values);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

void materialSumFinal(sqlite3_context* context) { sqlite3_result_null(context); }

// korvexs_material_sum bound to `summer` for as long as it lives; the walk's cached statement is prepared
// again against each binding.
class MaterialSumFunction {
public:
    MaterialSumFunction(db::Connection& c, MaterialSummer& summer) : db_(c.handle()) {
        if (sqlite3_create_function_v2(db_, kName, 5, SQLITE_UTF8, &summer, nullptr, materialSumStep,
                                       materialSumFinal, nullptr) != SQLITE_OK)
            throw db::lastEngineError(db_);
    }
    ~MaterialSumFunction() {
        sqlite3_create_function_v2(db_, kName, 5, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    MaterialSumFunction(const MaterialSumFunction&) = delete;
    MaterialSumFunction& operator=(const MaterialSumFunction&) = delete;

private:
    static constexpr const char* kName = "korvexs_material_sum";
    sqlite3* db_;
};

bool hasIndex(db::Connection& c, const QString& name) {
    return c.scalar(QStringLiteral("select count(*) from sqlite_master where type='index' and name=:n"),
                    {{QStringLiteral("n"), name}})
               .toInt() > 0;
}

}  // namespace

ProductionDatasets::ProductionDatasets(db::Connection& c)
    : ADODS_cp(&c, QStringLiteral("select [商品编号],[商品名称],[规格型号],[商品类型] from [商品信息] order by [商品编号]")),
      ADOQ_cppl(&c, QStringLiteral("select * from [产品配料] where [产品编号]=:cpbh order by [配料编号]")),
      ADODS_xzpl(&c, QStringLiteral("select [商品编号] as [配料编号],[商品名称] as [配料名称],[规格型号] as [规格],"
                                    "[商品类型] as [配料类型] from [商品信息] where [商品类型]<>'成品' order by [商品编号]")),
      ADODS_plfl(&c, QStringLiteral("select [商品编号] as [配料编号],[商品名称] as [配料名称],[规格型号] as [规格],"
                                    "[类别编号] from [商品信息] where [商品类型]<>'成品' order by [商品编号]")),
      ADODS_xzcp(&c, QStringLiteral("select [商品编号],[商品名称],[单位],[规格型号] as [规格],[商品类型] as [类型] "
                                    "from [商品信息] where [商品类型]='成品' or [商品类型]='半成品' order by [商品编号]")),
      ADODS_tmppld(&c, QStringLiteral("select * from [临时配料单]")),
      ADODS_tmpscd(&c, QStringLiteral("select * from [临时生产单]")),
      ADODS_tmpxzscd(&c, QStringLiteral("select * from [临时新增生产单]")),
      ADODS_plxq(&c, QStringLiteral("select * from [配料需求]")),
      ADODS_plqd(&c, QStringLiteral("select [商品编号],[商品名称],[单位],[规格型号] as [规格],[颜色],[库存数量] as [库存量] "
                                    "from [商品信息] where [商品类型]='成品' or [商品类型]='半成品' order by [商品编号]")),
      ADODS_pllb(&c, QStringLiteral("select [商品编号],[商品名称],[规格型号] as [规格],[颜色],[库存数量] as [库存量],[类别编号] "
                                    "from [商品信息] where [商品类型]='成品' or [商品类型]='半成品' order by [商品编号]")),
      ADODS_dshscd(&c, QStringLiteral("select * from [生产单] where [状态]='待审核' order by [单据号] DESC")),
      ADOQ_scdmxQ(&c, QStringLiteral("select * from [生产单明细] where [单据号]=:djh order by [编号]")),
      // grouped by what the lines store, then joined to the few products left: the same rows as a group over
      // the joined lines, without carrying the product's columns through the grouping
      ADOQ_scdhz(&c, QStringLiteral(
          "select g.[产品编号],g.[产品名称],g.[生产数量],g.[生产成本],g.[单位],g.[规格型号],g.[颜色],s.[库存数量] "
          "from (select d.[商品编号] as [产品编号],d.[商品名称] as [产品名称],sum(d.[数量]) as [生产数量],"
          "sum(d.[总成本]) as [生产成本],d.[单位],d.[规格型号],d.[颜色] "
          "from [生产单] h join [生产单明细] d on d.[单据号]=h.[单据号] "
          "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 "
          "group by d.[商品编号],d.[商品名称],d.[单位],d.[规格型号],d.[颜色]) g "
          "join [商品信息] s on s.[商品编号]=g.[产品编号] order by g.[产品编号]")),
      // "+" keeps the planner from walking every order in number order: the period's orders come by date.
      ADOQ_scdhzmx(&c, QStringLiteral(
          "select h.[开单日期] as [日期],h.[单据号],d.[商品编号] as [产品编号],d.[数量] as [生产数量],"
          "d.[单价] as [生产成本],d.[总成本] as [生产总成本],h.[仓库名称],h.[经办人],h.[操作员],h.[备注] "
          "from [生产单] h join [生产单明细] d on d.[单据号]=h.[单据号] "
          "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 and d.[商品编号]=:spbh "
          "order by +h.[单据号] DESC")),
      ADOQ_scdmx(&c, QStringLiteral(
          "select h.[开单日期] as [日期],h.[单据号],d.[商品编号] as [产品编号],d.[商品名称] as [产品名称],"
          "d.[数量] as [生产数量],d.[单价] as [生产成本],d.[总成本] as [生产总成本],h.[仓库名称],h.[经办人],"
          "h.[操作员],h.[备注],d.[编号] from [生产单] h join [生产单明细] d on d.[单据号]=h.[单据号] "
          "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 order by +h.[单据号] DESC")),
      ADOQ_scdplmx(&c, QStringLiteral("select * from [生产单配料明细] where [上级编号]=:sjbh order by [配料编号]")),
      ADOQ_scplhz(&c, kMaterialSummary),
      ADOQ_scplmx(&c, QStringLiteral(
          "select h.[开单日期] as [日期],h.[单据号],d.[商品编号] as [所属产品],m.[配料编号],m.[配料名称],"
          "m.[配料数量] as [配料数],(m.[配料数量]*m.[生产数量]) as [配料总数],h.[仓库名称],h.[经办人],h.[操作员],h.[备注] "
          "from [生产单] h join [生产单配料明细] m on m.[单据号]=h.[单据号] "
          "join [生产单明细] d on d.[编号]=m.[上级编号] and d.[单据号]=m.[单据号] "
          "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 and m.[配料编号]=:plbh "
          "order by +h.[单据号] DESC")),
      // The period's numbers are walked through the unique index from the highest down, each order's rows
      // in stored order: the order the view shows, read without sorting every row of the period.
      ADOQ_sccpplmx(&c, QStringLiteral(
          "select h.[开单日期],h.[单据号],d.[商品编号] as [所属产品],m.[配料编号],m.[配料名称],"
          "m.[配料数量] as [配料数],(m.[配料数量]*m.[生产数量]) as [配料总数],h.[仓库名称],h.[经办人],h.[操作员],h.[备注] "
          "from [生产单] h cross join [生产单配料明细] m indexed by [生产单配料明细_单据号] on m.[单据号]=h.[单据号] "
          "cross join [生产单明细] d on d.[编号]=m.[上级编号] and d.[单据号]=m.[单据号] "
          "where h.[单据号] in (select [单据号] from [生产单] where [状态]='已审核' and [开单日期]>=:time1 and "
          "[开单日期]<=:time2) and +h.[状态]='已审核' and +h.[开单日期]>=:time1 and +h.[开单日期]<=:time2 "
          "order by h.[单据号] DESC")),
      ADOQ_ltd(&c, QStringLiteral("select * from [领退单] where [领退日期]>=:time1 and [领退日期]<=:time2 "
                                  "order by [领退单号] DESC")),
      ADOQ_ltdmxQ(&c, QStringLiteral("select [编号],[领退日期],[领退单号],[商品编号],[商品名称],[数量],[单位],[规格型号],"
                                     "[颜色] from [领退单明细] where [领退单号]=:ltdh order by [商品编号]")),
      // as the transfer totals: the period's headers bound the lines, their own date still filters them
      ADOQ_ltdhz(&c, QStringLiteral("select [商品编号],[商品名称],sum([数量]) as [领退数量],[单位],[规格型号],[颜色] "
                                    "from [领退单明细] where [领退单号] in (select [领退单号] from [领退单] "
                                    "where [领退日期]>=:time1 and [领退日期]<=:time2) "
                                    "and [领退日期]>=:time1 and [领退日期]<=:time2 "
                                    "group by [商品编号],[商品名称],[单位],[规格型号],[颜色] order by [商品编号]")),
      ADOQ_ltdhzmx(&c, QStringLiteral("select [领退单].[领退单号],[商品编号],[数量],[领出仓库],[领入仓库],[领退单].[领退日期],"
                                      "[经办人],[操作员],[备注] from [领退单明细],[领退单] "
                                      "where [领退单].[领退单号]=[领退单明细].[领退单号] and [领退单].[领退日期]>=:time1 "
                                      "and [领退单].[领退日期]<=:time2 and [商品编号]=:spbh "
                                      "order by [领退单].[领退单号] DESC")),
      ADOQ_ltdmx(&c, QStringLiteral("select [领退单].[领退日期],[领退单].[领退单号],[商品编号],[商品名称],[数量] as [领退数量],"
                                    "[领出仓库],[领入仓库],[经办人],[操作员],[备注] from [领退单明细],[领退单] "
                                    "where [领退单].[领退日期]>=:time1 and [领退单].[领退日期]<=:time2 "
                                    "and [领退单].[领退单号]=[领退单明细].[领退单号] order by +[领退单].[领退单号] DESC")),
      ADOQ_ltdmxxx(&c, QStringLiteral("select * from [领退单明细] where [领退单号]=:ltdh order by [编号]")),
      ADOQ_scdmxQQ(&c, QStringLiteral(
          "select [商品编号] as [产品编号],[商品名称] as [产品名称],[单位],[规格型号] as [规格],[颜色],"
          "[数量] as [生产数量],[单价] as [生产成本],[总成本] as [产品总成本] from [生产单明细] where [单据号]=:djh "
          "order by [编号]")),
      connection_(c) {}

void ProductionDatasets::OpenMaterialSummary(const QString& from, const QString& to) {
    db::Connection& c = connection_;
    ADOQ_scplhz.close();

    MaterialSummer summer;
    {
        const MaterialSumFunction function(c, summer);
        db::Statement& rows =
            c.prepare(hasIndex(c, QStringLiteral("生产单配料明细_配料汇总")) ? kMaterialRowsFolded : kMaterialRows);
        rows.reset();
        rows.bind(QStringLiteral("time1"), from);
        rows.bind(QStringLiteral("time2"), to);
        try {
            while (rows.step()) {
            }
        } catch (...) {
            rows.reset();
            throw;
        }
        rows.reset();
    }

    db::Transaction t(c);
    c.exec(kMaterialSums);
    c.exec(QStringLiteral("delete from temp.[生产配料汇总]"));
    db::Statement& put = c.prepare(QStringLiteral("insert into temp.[生产配料汇总] values(?,?,?)"));
    sqlite3_stmt* row = put.handle();
    try {
        for (const auto& [key, g] : summer.groups()) {
            put.reset();
            g.code.bind(row, 1);
            g.name.bind(row, 2);
            g.bindSum(row, 3);
            put.step();
        }
    } catch (...) {
        put.reset();
        throw;
    }
    put.reset();
    t.commit();

    ADOQ_scplhz.open();
}
