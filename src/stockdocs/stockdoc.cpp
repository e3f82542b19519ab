/*
 * Saves the documents that move stock, and keeps stocktaking sheets from first save to posting.
 * SaveStockDocument checks a document, reserves its number and lets the insert function of its
 * kind write header, lines and stock movements in one transaction; an error thrown before the
 * commit leaves nothing behind. A stocktaking sheet is saved as pending without touching stock and
 * may be rewritten until ApplyStocktakingSheet posts it once. Movements add to the stock figures,
 * whereas a posted count replaces them. The remaining functions build the list of products not
 * counted and turn working rows into lines.
 */
#include "stockdocs/stockdoc.h"

#include <array>
#include <cmath>

#include "data/money.h"
#include "data/posting.h"
#include "db/error.h"
#include "db/statement.h"
#include "ui/numbercheck.h"

namespace {

// Names and number family of each kind, looked up by position in stockKindInfo. The rows must
// stand in the order of the StockKind values, or a document would take its number from another
// family.
const std::array<StockKindInfo, 6>& kinds() {
    using F = DocumentFamily;
    static const std::array<StockKindInfo, 6> list = {{
        {F::Transfer, "调拨", "调拨单", "调拨单明细", "调拨单号", "调拨日期"},
        {F::Loss, "报损", "报损单", "报损单明细", "报损单号", "报损日期"},
        {F::Overflow, "报溢", "报溢单", "报溢单明细", "报溢单号", "报溢日期"},
        {F::Split, "拆分", "拆分单", "拆分单明细", "拆分单号", "拆分日期"},
        {F::Bundle, "捆绑", "捆绑单", "捆绑单明细", "捆绑单号", "捆绑日期"},
        {F::Stocktaking, "盘点", "盘点单", "盘点商品", "盘点单号", "盘点时间"},
    }};
    return list;
}

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Accepts only a real calendar day in the form yyyy-MM-dd, with blanks around it ignored; the 30th
// of February is refused. The returned date picks the document number, while the text itself is
// what gets stored.
QDate requireDate(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) throw db::Error(QStringLiteral("日期“%1”不是有效的日期，单据不能保存！").arg(text));
    return d;
}

// A value of blanks alone counts as missing, which fits the inserts, where most texts are trimmed
// before they are stored.
void requireText(const QString& value, const QString& what) {
    if (value.trimmed().isEmpty()) throw db::Error(QStringLiteral("%1不能为空！").arg(what));
}

// NaN and infinity are refused before the bounds are tested, because comparisons with NaN do not
// give a usable answer. Signs are left to checkDocument, where they depend on the kind.
void requireQuantity(const StockLine& l) {
    if (!std::isfinite(l.quantity) || !std::isfinite(l.price) || !std::isfinite(l.amount))
        throw db::Error(QStringLiteral("商品“%1”的数量或金额不是有效的数字，单据不能保存！").arg(l.code));
    // whatever path brought the line: past the bound the stock beside it is lost to rounding
    if (!ui::withinBound(l.quantity) || !ui::withinBound(l.price) || !ui::withinBound(l.amount))
        throw db::Error(ui::outOfRangeText(QStringLiteral("商品“%1”的数量或金额").arg(l.code)) +
                        QStringLiteral("，单据不能保存！"));
}

// The product's 成本价, or throws naming the code: a stock row or line for a product that is gone would
// be stock nobody can see or sell.
double requireProductCost(db::Connection& c, const QString& code) {
    const auto row = c.readRow(QStringLiteral("select [成本价] from [商品信息] where [商品编号]=:spbh"),
                             {{"spbh", code.trimmed()}});
    if (!row) throw db::Error(QStringLiteral("商品编号“%1”的商品已不存在，单据不能保存！").arg(code.trimmed()));
    // A product without a cost price counts as cost 0; only a missing product throws. Callers that
    // just need to know that the product exists ignore the result.
    return num((*row)[0]);
}

// Everything a save can refuse, before the first write.
void checkDocument(db::Connection& c, const StockDocument& d) {
    requireDate(d.date);
    requireText(d.warehouse, d.kind == StockKind::Transfer ? QStringLiteral("调出仓库") : QStringLiteral("仓库名称"));
    if (d.kind == StockKind::Transfer) {
        requireText(d.toWarehouse, QStringLiteral("调入仓库"));
        // a transfer within one warehouse moves nothing, yet would stand in the ledger as a movement
        if (d.warehouse.trimmed() == d.toWarehouse.trimmed())
            throw db::Error(QStringLiteral("调出仓库和调入仓库不能相同！"));
    }
    if (d.lines.empty()) throw db::Error(QStringLiteral("单据中没有业务发生不能保存！"));
    // The index starts at 0 but the message counts rows from 1, so the first line is reported as
    // row 1.
    for (size_t i = 0; i < d.lines.size(); ++i) {
        const StockLine& l = d.lines[i];
        requireQuantity(l);
        requireProductCost(c, l.code);
        // only an imported sheet can bring one into a transfer; it would move stock the wrong way
        if (d.kind == StockKind::Transfer && l.quantity < 0)
            throw db::Error(QStringLiteral("第%1行商品的数量不能为负数，请核查！").arg(i + 1));
    }
    // Split and bundle have a product in the header besides their lines, and it must meet the same
    // checks. Its quantity must also be above 0, since its sign decides the direction of the whole
    // movement.
    if (d.kind == StockKind::Split || d.kind == StockKind::Bundle) {
        const bool split = d.kind == StockKind::Split;
        requireText(d.product.code, split ? QStringLiteral("被拆分商品编号") : QStringLiteral("捆绑成的商品编号"));
        requireQuantity(d.product);
        // none or less of the header product would yield or consume stock from nothing
        if (!(d.product.quantity > 0))
            throw db::Error(split ? QStringLiteral("拆分数量必须大于0！") : QStringLiteral("捆绑数量必须大于0！"));
        requireProductCost(c, d.product.code);
    }
}

// Writes a loss or an overflow. The two differ in table names and in the sign of the movement; the
// parameters have the same names in both statements, so one list of values serves either.
void insertWriteOff(db::Connection& c, const StockDocument& d, const QString& number) {
    const bool loss = d.kind == StockKind::Loss;
    const QString date = d.date.trimmed();
    const QString warehouse = d.warehouse.trimmed();
    c.execute(loss ? QStringLiteral("insert into [报损单] ([报损单号],[报损日期],[仓库名称],[经办人],[操作员],[备注]) "
                              "values(:bsdh,:bsrq,:ckmc,:jbr,:czy,:bz)")
             : QStringLiteral("insert into [报溢单] ([报溢单号],[报溢日期],[仓库名称],[经办人],[操作员],[备注]) "
                              "values(:bsdh,:bsrq,:ckmc,:jbr,:czy,:bz)"),
        {{"bsdh", number},
         {"bsrq", date},
         {"ckmc", warehouse},
         {"jbr", d.handler.trimmed()},
         {"czy", d.operatorName.trimmed()},
         {"bz", d.remark.trimmed()}});
    const QString lineSql =
        loss ? QStringLiteral("insert into [报损单明细] ([报损日期],[报损单号],[商品编号],[商品名称],[单价],[数量],"
                              "[总金额],[单位],[规格型号],[颜色],[备注]) "
                              "values(:bsrq,:bsdh,:spbh,:spmc,:dj,:sl,:zje,:dw,:ggxh,:ys,:bz)")
             : QStringLiteral("insert into [报溢单明细] ([报溢日期],[报溢单号],[商品编号],[商品名称],[单价],[数量],"
                              "[总金额],[单位],[规格型号],[颜色],[备注]) "
                              "values(:bsrq,:bsdh,:spbh,:spmc,:dj,:sl,:zje,:dw,:ggxh,:ys,:bz)");
    for (const StockLine& l : d.lines) {
        const QString code = l.code.trimmed();
        // The cost price is read from the product at the time of saving, and the price and amount
        // in the document are not used. At cost 2.5 a quantity of 4 is stored with LineAmount(2.5,
        // 4), which is 10.
        const double cost = requireProductCost(c, code);
        c.execute(lineSql,
            {{"bsrq", date},
             {"bsdh", number},
             {"spbh", code},
             {"spmc", l.name.trimmed()},
             {"dj", cost},
             {"sl", l.quantity},
             {"zje", LineAmount(cost, l.quantity)},
             {"dw", l.unit.trimmed()},
             {"ggxh", l.model.trimmed()},
             {"ys", l.colour.trimmed()},
             {"bz", l.remark.trimmed()}});
        // A loss of 3 posts -3 and an overflow of 3 posts +3. The product's total changes too,
        // because the goods leave or enter the business as a whole.
        PostStockMovement(c, code, warehouse, loss ? -l.quantity : l.quantity, cost, true);
    }
}

// Writes a transfer, whose lines carry quantities but no prices. Code and warehouses are trimmed
// once, so the stored document and the stock rows use the same keys.
void insertTransfer(db::Connection& c, const StockDocument& d, const QString& number) {
    const QString date = d.date.trimmed();
    const QString from = d.warehouse.trimmed();
    const QString to = d.toWarehouse.trimmed();
    c.execute(QStringLiteral("insert into [调拨单] ([调拨单号],[调出仓库],[调入仓库],[调拨日期],[经办人],[操作员],[备注]) "
                       "values(:dbdh,:dcck,:drck,:dbrq,:jbr,:czy,:bz)"),
        {{"dbdh", number},
         {"dcck", from},
         {"drck", to},
         {"dbrq", date},
         {"jbr", d.handler.trimmed()},
         {"czy", d.operatorName.trimmed()},
         // composed by TransferRemark from the list texts as they stand
         {"bz", d.remark}});
    for (const StockLine& l : d.lines) {
        const QString code = l.code.trimmed();
        c.execute(QStringLiteral("insert into [调拨单明细] ([调拨日期],[调拨单号],[商品编号],[商品名称],[数量],[单位],[规格型号],"
                           "[颜色]) values(:dbrq,:dbdh,:spbh,:spmc,:sl,:dw,:ggxh,:ys)"),
            {{"dbrq", date},
             {"dbdh", number},
             {"spbh", code},
             {"spmc", l.name.trimmed()},
             {"sl", l.quantity},
             {"dw", l.unit.trimmed()},
             {"ggxh", l.model.trimmed()},
             {"ys", l.colour.trimmed()}});
        // Each line posts two opposite movements. Moving 5 takes 5 from the first warehouse and
        // adds 5 to the second; the product's total is unchanged, so neither call touches it.
        PostStockMovement(c, code, from, -l.quantity, 0, false);
        PostStockMovement(c, code, to, l.quantity, 0, false);
    }
}

// Writes a split or a bundle. Prices and amounts are stored as the document gives them, unlike a
// loss or overflow, where the cost is read again.
void insertSplitOrBundle(db::Connection& c, const StockDocument& d, const QString& number) {
    const bool split = d.kind == StockKind::Split;
    const QString n = split ? QStringLiteral("拆分") : QStringLiteral("捆绑");
    const QString date = d.date.trimmed();
    const QString warehouse = d.warehouse.trimmed();
    // QString::arg replaces each occurrence of %1, so one call fills in the kind's name throughout
    // the statement.
    const QString lineSql = QStringLiteral("insert into [%1单明细] ([%1日期],[%1单号],[商品编号],[商品名称],[规格型号],"
                                           "[颜色],[单位],[单价],[数量],[总金额]) "
                                           "values(:rq,:dh,:spbh,:spmc,:ggxh,:ys,:dw,:dj,:sl,:zje)")
                                .arg(n);
    for (const StockLine& l : d.lines)
        c.execute(lineSql,
            {{"rq", date},
             {"dh", number},
             {"spbh", l.code.trimmed()},
             {"spmc", l.name.trimmed()},
             {"ggxh", l.model.trimmed()},
             {"ys", l.colour.trimmed()},
             {"dw", l.unit.trimmed()},
             {"dj", l.price},
             {"sl", l.quantity},
             {"zje", l.amount}});
    c.execute(QStringLiteral("insert into [%1单] ([%1单号],[%1日期],[仓库名称],[商品编号],[商品名称],[成本价],[数量],[总金额],"
                       "[经办人],[操作员],[备注]) values(:dh,:rq,:ckmc,:spbh,:spmc,:cbj,:sl,:zje,:jbr,:czy,:bz)")
            .arg(n),
        {{"dh", number},
         {"rq", date},
         {"ckmc", warehouse},
         {"spbh", d.product.code.trimmed()},
         {"spmc", d.product.name.trimmed()},
         {"cbj", d.product.price},
         {"sl", d.product.quantity},
         {"zje", d.product.amount},
         {"jbr", d.handler.trimmed()},
         {"czy", d.operatorName.trimmed()},
         {"bz", d.remark.trimmed()}});
    // a split yields its lines from the header product; a bundle consumes its lines into it
    const int lineSign = split ? 1 : -1;
    for (const StockLine& l : d.lines)
        PostStockMovement(c, l.code.trimmed(), warehouse, lineSign * l.quantity, l.price, true);
    // The header product moves against its lines. Splitting 1 box into 10 pieces posts +10 for the
    // pieces and -1 for the box; bundling them again posts -10 and +1.
    PostStockMovement(c, d.product.code.trimmed(), warehouse, -lineSign * d.product.quantity, d.product.price, true);
}

}  // namespace

// The kind's numeric value is the index and is not range checked, so a new kind needs its own row
// in the table.
const StockKindInfo& stockKindInfo(StockKind kind) { return kinds()[static_cast<size_t>(kind)]; }

// Gives a number to show before saving. It is not carried into the save, which reserves its own
// inside the transaction.
QString NextStockNumber(db::Connection& c, StockKind kind, const QDate& date) {
    return NextDocumentNumber(c, stockKindInfo(kind).family, date);
}

// Warehouses A and B with the remark urgent give ("A"调入"B") urgent. Only the remark is trimmed;
// the names stay as listed, and an empty remark leaves the closing bracket followed by a space.
QString TransferRemark(const QString& fromAsListed, const QString& toAsListed, const QString& remark) {
    return QStringLiteral("(\"") + fromAsListed + QStringLiteral("\"调入\"") + toAsListed + QStringLiteral("\") ") +
           remark.trimmed();
}

// Moves stock in one warehouse and, if asked, in the product's total by the same signed quantity.
// It opens no transaction of its own, so a caller that needs both changes to stand or fall
// together must hold one.
void PostStockMovement(db::Connection& c, const QString& code, const QString& warehouse, double quantity,
                       double newRowPrice, bool changeTotal) {
    PostStockChange(c, code, warehouse, quantity, newRowPrice);
    if (!changeTotal) return;
    const auto row =
        c.readRow(QStringLiteral("select [库存数量] from [商品信息] where [商品编号]=:spbh"), {{"spbh", code}});
    // If the product is gone there is no total to keep, and the warehouse movement stands alone.
    // The save functions rule this case out beforehand through requireProductCost.
    if (!row) return;
    // The new total is computed from the one just read: 20 with a movement of -3 becomes 17, and a
    // null total starts from 0.
    c.execute(QStringLiteral("update [商品信息] set [库存数量]=:sl where [商品编号]=:spbh"),
        {{"sl", MoneyAdd(num((*row)[0]), quantity)}, {"spbh", code}});
}

// Returns the number under which the document was stored. The date is parsed before the
// transaction begins, because a number can only be reserved for a valid day.
QString SaveStockDocument(db::Connection& c, const StockDocument& d) {
    if (d.kind == StockKind::Stocktaking)
        throw db::Error(QStringLiteral("盘点单通过盘点表保存！"));
    const QDate date = requireDate(d.date);
    db::Transaction t(c);
    // The checks come before the number is reserved and read inside the same transaction, so a
    // refused document uses up no number and the products checked are those the inserts will see.
    checkDocument(c, d);
    const QString number = ReserveDocumentNumber(c, stockKindInfo(d.kind).family, date);
    switch (d.kind) {
    case StockKind::Loss:
    case StockKind::Overflow: insertWriteOff(c, d, number); break;
    case StockKind::Transfer: insertTransfer(c, d, number); break;
    case StockKind::Split:
    case StockKind::Bundle: insertSplitOrBundle(c, d, number); break;
    // Already refused at the top; the case is named so that the switch covers this kind as well.
    case StockKind::Stocktaking: break;
    }
    t.commit();
    return number;
}

// ---- stocktaking

namespace {

// The stored header values that a rewritten sheet must keep, together with the state that decides
// whether it may be rewritten.
struct SheetState {
    QString state, date, warehouse;
};

// Returns the stored header of a sheet that may still change. A missing sheet and a state other
// than pending both throw, so a caller that gets a result may go on to replace the lines.
SheetState requirePendingSheet(db::Connection& c, const QString& number) {
    const auto row = c.readRow(QStringLiteral("select [盘点状态],[盘点时间],[盘点仓库] from [盘点单] where [盘点单号]=:pddh"),
                             {{"pddh", number}});
    if (!row) throw db::Error(QStringLiteral("盘点单“%1”不存在！").arg(number));
    SheetState s{(*row)[0].toString(), (*row)[1].toString(), (*row)[2].toString()};
    if (s.state != kSheetPending) throw db::Error(QStringLiteral("盘点单“%1”已经应用，不能再修改或应用！").arg(number));
    return s;
}

}  // namespace

// An empty number creates a pending sheet; a given one rewrites that sheet. Stock is not changed
// in either case. An empty list of lines is accepted here, so refusing it is up to the caller.
QString SaveStocktakingSheet(db::Connection& c, const StocktakingSheet& s) {
    const QDate date = requireDate(s.date);
    requireText(s.warehouse, QStringLiteral("盘点仓库"));
    // Counts must be finite, but 0 is a valid count: it says that the product was looked for and
    // none was found.
    for (const CountedLine& l : s.lines)
        if (!std::isfinite(l.counted) || !std::isfinite(l.stock))
            throw db::Error(QStringLiteral("商品“%1”的盘点数量不是有效的数字，单据不能保存！").arg(l.code));
    // the reads of the checks share the save's transaction: one lock, not one per line
    db::Transaction t(c);
    for (const CountedLine& l : s.lines) requireProductCost(c, l.code);
    QString number = s.number.trimmed();
    // Date and warehouse start from the caller's values and are replaced by the stored ones when a
    // sheet is rewritten, so header and lines always agree.
    QString sheetDate = s.date.trimmed();
    QString warehouse = s.warehouse;
    if (number.isEmpty()) {
        number = ReserveDocumentNumber(c, DocumentFamily::Stocktaking, date);
        c.execute(QStringLiteral("insert into [盘点单] ([盘点单号],[盘点时间],[盘点仓库],[盘点状态],[操作员],[备注]) "
                           "values(:pddh,:pdsj,:pdck,:pdzt,:czy,:bz)"),
            {{"pddh", number},
             {"pdsj", sheetDate},
             {"pdck", warehouse},
             {"pdzt", kSheetPending},
             {"czy", s.operatorName.trimmed()},
             {"bz", s.remark.trimmed()}});
    } else {
        // Must come before the delete below: an applied sheet throws here and keeps the lines that
        // were posted.
        const SheetState stored = requirePendingSheet(c, number);
        sheetDate = stored.date;
        warehouse = stored.warehouse;
        // Only the remark of the header can change on a rewrite; number, date, warehouse and
        // operator stay those of the first save.
        c.execute(QStringLiteral("update [盘点单] set [备注]=:bz where [盘点单号]=:pddh"),
            {{"bz", s.remark.trimmed()}, {"pddh", number}});
        // All lines are removed and inserted again, so a line the user deleted while resuming the
        // count disappears from the sheet without a comparison of old and new.
        c.execute(QStringLiteral("delete from [盘点商品] where [盘点单号]=:pddh"), {{"pddh", number}});
    }
    // The difference is stored as counted minus book: 8 counted against 10 in stock gives -2, a
    // shortage. The flag 盘点 starts at 0 and becomes 1 when the sheet is posted.
    for (const CountedLine& l : s.lines)
        c.execute(QStringLiteral("insert into [盘点商品] ([盘点单号],[盘点时间],[商品编号],[商品名称],[单位],[规格型号],[颜色],"
                           "[盘点数量],[库存数量],[数量差值],[仓库名称],[盘点]) "
                           "values(:pddh,:pdsj,:spbh,:spmc,:dw,:ggxh,:ys,:pdsl,:kcsl,:slcz,:ckmc,:pd)"),
            {{"pddh", number},
             {"pdsj", sheetDate},
             {"spbh", l.code.trimmed()},
             {"spmc", l.name.trimmed()},
             {"dw", l.unit.trimmed()},
             {"ggxh", l.model.trimmed()},
             {"ys", l.colour.trimmed()},
             {"pdsl", l.counted},
             {"kcsl", l.stock},
             {"slcz", MoneySub(l.counted, l.stock)},
             {"ckmc", warehouse},
             {"pd", 0}});
    t.commit();
    return number;
}

// Posts a pending sheet once. The counted number becomes the stock of the sheet's warehouse, and
// the difference saved with the line is not used. A later error also takes back the change of
// state, since all of it belongs to one transaction.
void ApplyStocktakingSheet(db::Connection& c, const QString& number) {
    db::Transaction t(c);
    // the state moves first, by what the database holds: a second posting finds no pending row
    const int changed = c.execute(
        QStringLiteral("update [盘点单] set [盘点状态]=:pdzt where [盘点单号]=:pddh and [盘点状态]=:dyy"),
        {{"pdzt", kSheetApplied}, {"pddh", number}, {"dyy", kSheetPending}});
    // No changed row means the sheet is already applied or does not exist; both give this message.
    // TsppdForm::BitBtn5Click compares the text to show it as a warning.
    if (changed == 0) throw db::Error(QStringLiteral("盘点单据[%1]已经盘点！").arg(number));
    const auto header =
        c.readRow(QStringLiteral("select [盘点仓库] from [盘点单] where [盘点单号]=:pddh"), {{"pddh", number}});
    const QString warehouse = header ? (*header)[0].toString() : QString();
    struct Count {
        QString code;
        double counted;
    };
    // The lines are collected before the first stock row is written, so the query is finished and
    // reset by the time other statements run.
    std::vector<Count> counts;
    {
        db::Statement& st = c.prepare(
            QStringLiteral("select [商品编号],[盘点数量] from [盘点商品] where [盘点单号]=:pddh order by [商品编号]"));
        // prepare hands out a reference, not a statement owned here, so it is reset before binding
        // and again after the last row to leave no open read behind.
        st.reset();
        st.bindAll({{"pddh", number}});
        while (st.step()) counts.push_back({st.value(0).toString(), num(st.value(1))});
        st.reset();
    }
    // Each product is checked before the first stock row changes, so one that is gone stops the
    // posting as a whole.
    for (const Count& k : counts) requireProductCost(c, k.code);
    for (const Count& k : counts) {
        const db::Params key{{"spbh", k.code}, {"shck", warehouse}};
        // A product can be counted in a warehouse where it has no stock row yet. Such a row is
        // inserted with opening stock 0 and price 0; an existing one has just its quantity
        // replaced.
        const auto row = c.readRow(
            QStringLiteral("select [数量] from [商品库存] where [商品编号]=:spbh and [收货仓库]=:shck"), key);
        if (row)
            c.execute(QStringLiteral("update [商品库存] set [数量]=:sl where [商品编号]=:spbh and [收货仓库]=:shck"),
                {{"sl", k.counted}, {"spbh", k.code}, {"shck", warehouse}});
        else
            c.execute(QStringLiteral("insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) "
                               "values(:spbh,:shck,:qckc,:sl,:dj)"),
                {{"spbh", k.code}, {"shck", warehouse}, {"qckc", 0.0}, {"sl", k.counted}, {"dj", 0.0}});
        // The product's total is added up again over its warehouses and not adjusted by a
        // difference. With 8 counted here and 5 in another warehouse it becomes 13, whatever it
        // was before.
        double total = 0;
        {
            db::Statement& st = c.prepare(QStringLiteral("select [数量] from [商品库存] where [商品编号]=:spbh"));
            st.reset();
            st.bindAll({{"spbh", k.code}});
            while (st.step()) total = MoneyAdd(total, num(st.value(0)));
            st.reset();
        }
        c.execute(QStringLiteral("update [商品信息] set [库存数量]=:kcsl where [商品编号]=:spbh"),
            {{"kcsl", total}, {"spbh", k.code}});
    }
    // Marks the lines as posted, in step with the state of the header.
    c.execute(QStringLiteral("update [盘点商品] set [盘点]=:pd where [盘点单号]=:pddh"), {{"pd", 1}, {"pddh", number}});
    t.commit();
}

// Removes the lines and then the header in one transaction, so no lines remain without their
// sheet. The state is not tested and stock is not changed: deleting an applied sheet does not take
// its posting back.
void DeleteStocktakingSheet(db::Connection& c, const QString& number) {
    db::Transaction t(c);
    c.execute(QStringLiteral("delete from [盘点商品] where [盘点单号]=:pddh"), {{"pddh", number}});
    c.execute(QStringLiteral("delete from [盘点单] where [盘点单号]=:pddh"), {{"pddh", number}});
    t.commit();
}

// Fills 未盘商品 with the stock rows of the sheet's warehouse that have no line in the sheet, and
// returns how many there are. With A, B and C in stock and A and C counted, only B is listed; a
// product counted as 0 is not.
int BuildNotCountedList(db::Connection& c, const QString& number) {
    db::Transaction t(c);
    // The table holds one list at a time, so the former one is cleared whichever sheet it was for.
    // For an unknown number the warehouse comes back as null, which equals nothing, and the list
    // stays empty.
    c.execute(QStringLiteral("delete from [未盘商品]"));
    // a stock row of a product that is gone is skipped: nobody could count or sell it
    const int rows = c.execute(
        QStringLiteral("insert into [未盘商品] ([商品编号],[商品名称],[单位],[规格型号],[颜色],[库存数量],[仓库名称]) "
                       "select k.[商品编号],p.[商品名称],p.[单位],p.[规格型号],p.[颜色],k.[数量],k.[收货仓库] "
                       "from [商品库存] k join [商品信息] p on p.[商品编号]=k.[商品编号] "
                       "where k.[收货仓库]=(select [盘点仓库] from [盘点单] where [盘点单号]=:pddh) "
                       "and not exists (select 1 from [盘点商品] d where d.[盘点单号]=:pddh "
                       "and d.[商品编号]=k.[商品编号]) order by k.[商品编号]"),
        {{"pddh", number}});
    t.commit();
    return rows;
}

// ---- working lines

std::vector<StockLine> StockLinesFromRows(const std::vector<QVariantMap>& rows) {
    std::vector<StockLine> lines;
    lines.reserve(rows.size());
    for (const QVariantMap& r : rows) {
        StockLine l;
        l.code = r.value(QStringLiteral("商品编号")).toString();
        // The working tables name this column differently, so the names are tried in turn and the
        // last one present wins. A row with none of them keeps an empty name.
        for (const char* name : {"商品名称", "拆分成的商品名称", "被捆绑的商品名称"})
            if (r.contains(QString::fromUtf8(name))) l.name = r.value(QString::fromUtf8(name)).toString();
        l.unit = r.value(QStringLiteral("单位")).toString();
        l.model = r.value(QStringLiteral("规格型号")).toString();
        l.colour = r.value(QStringLiteral("颜色")).toString();
        // A column that the working table lacks gives an invalid value, which num turns into 0;
        // lines without prices therefore come out with price and amount 0.
        l.price = num(r.value(QStringLiteral("单价")));
        l.quantity = num(r.value(QStringLiteral("数量")));
        l.amount = num(r.value(QStringLiteral("总金额")));
        l.remark = r.value(QStringLiteral("备注")).toString();
        lines.push_back(l);
    }
    return lines;
}

// Takes the rows as they stand in the working table and checks nothing; SaveStockDocument does
// that when the lines are saved.
std::vector<StockLine> ReadStockLines(db::Connection& c, WorkingTable t) {
    return StockLinesFromRows(ReadWorkingRows(c, t));
}
