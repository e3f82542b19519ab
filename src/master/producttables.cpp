#include "master/producttables.h"

#include <QHash>
#include <limits>

#include "data/korvexsDM.h"
#include "ui/categorytree.h"

void FillCategoryTree(ui::CategoryTree* tree) {
    tree->clear();
    QTreeWidgetItem* root = tree->addNode(nullptr, 0, kAllCategories);

    // Ids are unique, so the first node with an id is the only one; a map spares a walk per row.
    QHash<int, QTreeWidgetItem*> byId{{0, root}};
    auto& splx = korvexsDMForm().ADODS_splx;
    splx.close();
    splx.open();
    for (splx.first(); !splx.eof(); splx.next()) {
        const QVariant parentId = splx.field(QStringLiteral("父结点"));
        if (parentId.isNull()) continue;
        QTreeWidgetItem* parent = byId.value(parentId.toInt());
        if (!parent) continue;   // parent missing or later in the table: left out, with its descendants
        const int id = splx.field(QStringLiteral("编号")).toInt();
        QTreeWidgetItem* node = tree->addNode(parent, id, splx.fieldText(QStringLiteral("商品类型")));
        byId.insert(id, node);
    }
    splx.close();

    tree->collapseAll();
    root->setExpanded(true);
}

bool IsAllDigits(const QString& text) {
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString NextProductCode() {
    db::Connection& c = korvexsDMForm().mainADOC;
    const QVariant newest = c.scalar(QStringLiteral("select max([编号]) from [商品信息]"));
    if (newest.isNull()) return QStringLiteral("0001");

    const QString code = c.scalar(QStringLiteral("select [商品编号] from [商品信息] where [编号]=:bh"),
                                  {{QStringLiteral("bh"), newest}})
                             .toString();
    if (code.isEmpty() || !IsAllDigits(code)) return {};
    bool ok = false;
    const int n = code.toInt(&ok);
    if (!ok || n == std::numeric_limits<int>::max()) return {};   // no 32-bit successor
    const int width = code.size() < 5 ? 4 : int(code.size());
    return QStringLiteral("%1").arg(n + 1, width, 10, QLatin1Char('0'));
}

const std::vector<ProductReference>& ProductReferences() {
    static const std::vector<ProductReference> tables = [] {
        std::vector<ProductReference> t;
        const QString code = QStringLiteral("商品编号");
        for (const char* name : {"报损单明细", "报溢单明细", "拆分单明细", "调拨单明细", "单据明细", "捆绑单明细",
                                 "拆分单", "捆绑单", "借货单明细", "还货单明细", "领退单明细", "生产单明细",
                                 "盘点商品", "我方报价", "供货商报价"})
            t.push_back({QString::fromUtf8(name), code});
        // Bills of materials name a product both as the made product and as a material.
        t.push_back({QStringLiteral("产品配料"), QStringLiteral("产品编号")});
        t.push_back({QStringLiteral("产品配料"), QStringLiteral("配料编号")});
        // A production order keeps the materials it consumed.
        t.push_back({QStringLiteral("生产单配料明细"), QStringLiteral("配料编号")});
        return t;
    }();
    return tables;
}

QString FindProductReference(const QString& code) {
    db::Connection& c = korvexsDMForm().mainADOC;
    for (const ProductReference& r : ProductReferences()) {
        // Table and column come from the fixed list above; the code is bound.
        const QString sql = QStringLiteral("select 1 from [%1] where [%2]=:spbh limit 1").arg(r.table, r.column);
        if (!c.scalar(sql, {{QStringLiteral("spbh"), code}}).isNull()) return r.table;
    }
    return {};
}

void DeleteProductDependents(const QString& code) {
    db::Connection& c = korvexsDMForm().mainADOC;
    c.exec(QStringLiteral("delete from [商品库存] where [商品编号]=:spbh"), {{QStringLiteral("spbh"), code}});
    c.exec(QStringLiteral("delete from [商品售价] where [商品编号]=:spbh"), {{QStringLiteral("spbh"), code}});
}
