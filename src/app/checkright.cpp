/*
 * Decides from a stored rights row whether an operator may run a function, and words the refusal.
 * CheckRight finds the operator, asks HasRight and shows the error or refusal itself, so its
 * callers only act on the bool. One table feeds both the list of function names and the refusal
 * wording, which keeps the two in step.
 */
#include "app/checkright.h"

#include <QHash>

#include "app/session.h"
#include "data/korvexsDM.h"
#include "ui/seams.h"

namespace app {

namespace {

struct Function {
    // The key of the rights row. Names are distinct, but refusals may repeat: 供货商往来帐务 and 客户往来帐务
    // both say 往来帐务操作.
    const char* name;
    const char* refusal;   // what a refusal says between "对不起，您无权进行" and "！"
};

// The function names in the function list's order, each with its refusal.
const Function kFunctions[] = {
    {"采购进货", "采购进货操作"},     {"采购退货", "采购退货操作"},       {"供货商往来帐务", "往来帐务操作"},
    {"采购单据查询", "采购单据查询"}, {"进货库存查询", "当前库存查询"},   {"商品销售", "商品销售操作"},
    {"POS销售", "POS销售操作"},       {"顾客退货", "顾客退货操作"},       {"客户往来帐务", "往来帐务操作"},
    {"销售单据查询", "销售单据查询"}, {"销售库存查询", "当前库存查询"},   {"产品配料", "产品配料操作"},
    {"产品加工", "产品加工操作"},     {"领料退料", "领料退料操作"},       {"加工报损报溢", "报损报溢操作"},
    {"生产查询", "生产查询"},         {"库存调拨", "库存调拨操作"},       {"拆分捆绑", "拆分捆绑操作"},
    {"库存报损报溢", "报损报溢操作"}, {"库存盘点", "库存盘点操作"},       {"库存变动", "库存变动操作"},
    {"库存报警", "库存报警操作"},     {"供货商统计", "供货商统计"},       {"业务员采购统计", "业务员采购统计"},
    {"库存变动表", "库存变动表操作"}, {"客户销售统计", "客户销售统计"},   {"业务员销售统计", "业务员销售统计"},
    {"商品销售排行", "商品销售排行操作"}, {"销售营业分析", "销售营业分析"}, {"供应商管理", "供应商管理"},
    {"业务员管理", "业务员管理"},     {"客户综合管理", "客户综合管理"},   {"客户借货管理", "客户借货管理"},
    {"合同管理", "合同管理"},         {"报价管理", "报价管理"},           {"财务综合管理", "财务综合管理"},
    {"商品管理", "商品管理"},         {"仓库设置", "仓库设置"},           {"供货商设置", "供货商设置"},
    {"客户设置", "客户设置"},         {"员工设置", "员工设置"},           {"操作权限", "操作权限设置"},
    {"数据备份", "数据备份"},         {"数据恢复", "数据恢复"},           {"数据压缩", "数据压缩"},
    {"数据清理", "数据清理"},
};

// Built on the first call and kept, so later refusals cost one hash lookup.
const QHash<QString, QString>& refusals() {
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> m;
        for (const Function& f : kFunctions) m.insert(QString::fromUtf8(f.name), QString::fromUtf8(f.refusal));
        return m;
    }();
    return h;
}

// Returns a reference to the one stored reader, so setCurrentOperatorReader can assign through it.
// It starts empty.
std::function<QString()>& operatorReader() {
    static std::function<QString()> r;
    return r;
}

// The first call tests whether a reader is installed; the second pair of parentheses runs it.
QString operatorForRights() { return operatorReader() ? operatorReader()() : app::currentOperator(); }

}  // namespace

void setCurrentOperatorReader(std::function<QString()> reader) { operatorReader() = std::move(reader); }

const QStringList& RightFunctionNames() {
    static const QStringList names = [] {
        QStringList l;
        for (const Function& f : kFunctions) l << QString::fromUtf8(f.name);
        return l;
    }();
    return names;
}

QString RefusalText(const QString& functionName) {
    // 商品销售 gives "对不起，您无权进行商品销售操作！"; an unknown name falls back to itself through value()'s
    // default.
    return QStringLiteral("对不起，您无权进行") + refusals().value(functionName, functionName) + QStringLiteral("！");
}

bool HasRight(const QString& operatorName, const QString& functionName) {
    // Exact comparison: only the built-in operator itself skips the read.
    if (operatorName == kSuperUser) return true;
    auto& q = korvexsDMForm().ADOQ_findgzqx;
    // The query object is shared by all checks, so it is closed before it gets new parameters.
    q.close();
    q.param(QStringLiteral("czry"), operatorName).param(QStringLiteral("gnmc"), functionName).open();
    // Emptiness is tested first, so no field is read without a row. A missing row or a 0 gives
    // false, any other number true.
    const bool allowed = !q.isEmpty() && q.field(QStringLiteral("操作权限")).toInt() != 0;
    q.close();
    return allowed;
}

}  // namespace app

bool CheckRight(const QString& functionName) {
    bool allowed = false;
    try {
        // The operator is looked up inside the try as well, so a db::Error from an installed
        // reader also refuses.
        allowed = app::HasRight(app::operatorForRights(), functionName);
    } catch (const db::Error& e) {
        // A check that cannot read the rights refuses: the error is shown, nothing is opened.
        ui::error(e.text());
        return false;
    }
    if (!allowed) ui::error(app::RefusalText(functionName));
    return allowed;
}
