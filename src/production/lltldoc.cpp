/*
 * Stores a requisition slip and moves its goods from one warehouse to the other. Lines are read
 * from the working table, checked in order against the product table and the quantity rules, then
 * written with the header in one transaction. The save runs the line check itself, so a caller
 * that skipped it still cannot store a refused line.
 */
#include "production/lltldoc.h"

#include <QDate>
#include <cmath>

#include "data/numbering.h"
#include "data/posting.h"
#include "data/workingtables.h"
#include "db/connection.h"
#include "db/error.h"
#include "ui/numbercheck.h"

// Only the remark is trimmed. Warehouses A and B with the remark " x " give ("A"领入"B") x, and an
// empty remark leaves the bracket followed by one space.
QString RequisitionRemark(const QString& fromAsListed, const QString& toAsListed, const QString& remark) {
    return QStringLiteral("(\"") + fromAsListed + QStringLiteral("\"领入\"") + toAsListed + QStringLiteral("\") ") +
           remark.trimmed();
}

std::vector<RequisitionLine> ReadRequisitionLines(db::Connection& c) {
    std::vector<RequisitionLine> out;
    for (const QVariantMap& r : ReadWorkingRows(c, WorkingTable::LoanLines)) {
        // A column absent from the row reads as empty text, and a missing quantity as 0, which the
        // line check then refuses.
        auto text = [&r](const char* name) { return r.value(QString::fromUtf8(name)).toString(); };
        out.push_back({text("商品编号"), text("商品名称"), text("单位"), text("规格型号"), text("颜色"),
                       r.value(QStringLiteral("数量")).toDouble()});
    }
    return out;
}

QString RequisitionLineRefusal(db::Connection& c, const std::vector<RequisitionLine>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const RequisitionLine& l = lines[i];
        // Trimmed just as SaveRequisition trims it, so the code looked up here is the code that
        // gets stored.
        const QString code = l.code.trimmed();
        if (code.isEmpty()) return QStringLiteral("该行商品编号为空，请核查！");
        if (!c.readRow(QStringLiteral("select 1 from [商品信息] where [商品编号]=:spbh"), {{"spbh", code}}))
            return QStringLiteral("该行商品编号不正确，请核查！");
        // an imported sheet can bring 0 (an empty cell) or a negative quantity, which would move nothing
        // or move the goods the other way
        if (!std::isfinite(l.quantity) || l.quantity <= 0)
            return QStringLiteral("第%1行商品的数量必须大于0，请核查！").arg(i + 1);
        if (!ui::withinBound(l.quantity))
            return ui::outOfRangeText(QStringLiteral("第%1行商品的数量").arg(i + 1)) + QStringLiteral("，请核查！");
    }
    return {};
}

QString SaveRequisition(db::Connection& c, const Requisition& r) {
    // Parsing also rejects impossible days: 2024-02-30 has the right shape but is no valid date.
    const QDate date = QDate::fromString(r.date, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) throw db::Error(QStringLiteral("领退日期“%1”不正确！").arg(r.date));
    const QString refusal = RequisitionLineRefusal(c, r.lines);
    if (!refusal.isEmpty()) throw db::Error(refusal);
    const QString from = r.fromWarehouse.trimmed();
    const QString to = r.toWarehouse.trimmed();
    db::Transaction t(c);
    const QString number = ReserveDocumentNumber(c, DocumentFamily::Requisition, date);
    c.execute(QStringLiteral("insert into [领退单] ([领退单号],[领出仓库],[领入仓库],[领退日期],[经办人],[操作员],[备注]) "
                             "values(:ltdh,:lcck,:lrck,:ltrq,:jbr,:czy,:bz)"),
              {{"ltdh", number},
               {"lcck", from},
               {"lrck", to},
               {"ltrq", r.date},
               {"jbr", r.handler.trimmed()},
               {"czy", r.operatorName},
               {"bz", r.remark}});
    for (const RequisitionLine& l : r.lines) {
        const QString code = l.code.trimmed();
        c.execute(QStringLiteral("insert into [领退单明细] ([领退日期],[领退单号],[商品编号],[商品名称],[数量],[单位],"
                                 "[规格型号],[颜色]) values(:ltrq,:ltdh,:spbh,:spmc,:sl,:dw,:ggxh,:ys)"),
                  {{"ltrq", r.date},
                   {"ltdh", number},
                   {"spbh", code},
                   {"spmc", l.name},
                   {"sl", l.quantity},
                   {"dw", l.unit},
                   {"ggxh", l.model},
                   {"ys", l.colour}});
        // The two changes mirror each other: 5 pieces post -5 to the out-warehouse and +5 to the
        // in-warehouse, so the sum over both stays unchanged.
        PostStockChange(c, code, from, -l.quantity, 0);
        PostStockChange(c, code, to, l.quantity, 0);
    }
    // Commit comes after the last line, so an exception in any earlier step never reaches it.
    t.commit();
    return number;
}
