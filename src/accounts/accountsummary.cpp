/*
 * Computes the per-party totals of a period for one side, suppliers or customers, stores them in
 * that side's table and shows the table in the grid. The side selects a SummaryTable, whose names
 * complete one shared query, and the matching dataset of the data module. A rebuild closes that
 * dataset, rewrites the table and opens it again, so the grid reads stored rows and not the
 * query's own result. Clearing keeps the same order of close, write, show.
 */
#include "accounts/accountsummary.h"

#include <QLineEdit>

#include "accounts/accountswindow.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/statement.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

struct SummaryTable {
    QString table, partyTable, partyColumn, goodsKind, returnsKind, insertSql;
    int partyObject;
};

// Both descriptions are built once and live as long as the program, so the reference stays valid.
// Members are filled by position, and both insert texts use the same placeholder names, which lets
// one loop write either table.
const SummaryTable& tableOf(PartyKind side) {
    static const SummaryTable supplier{
        QStringLiteral("供货商帐务"), QStringLiteral("供货商"), QStringLiteral("供货商名称"), QStringLiteral("采购进货"),
        QStringLiteral("采购退货"),
        QStringLiteral("insert into [供货商帐务] ([供货商名称],[商品进货额],[商品退货额],[合计金额],[我方应付金额],"
                       "[我方实付金额],[未付金额]) values(:mc,:jh,:th,:hj,:yf,:sf,:wf)"),
        1};
    static const SummaryTable customer{
        QStringLiteral("客户帐务"), QStringLiteral("客户"), QStringLiteral("客户名称"), QStringLiteral("商品销售"),
        QStringLiteral("销售退货"),
        QStringLiteral("insert into [客户帐务] ([客户名称],[商品销售额],[商品退货额],[合计金额],[我方应收金额],"
                       "[我方实收金额],[未收金额]) values(:mc,:jh,:th,:hj,:yf,:sf,:wf)"),
        2};
    return side == PartyKind::Supplier ? supplier : customer;
}

db::Dataset& gridRows(PartyKind side) {
    auto& dm = korvexsDMForm();
    return side == PartyKind::Supplier ? dm.ADODS_ghszw : dm.ADODS_khzw;
}

// Closing and opening makes the dataset read the table afresh. Widths go by position: 170 for
// column 0, then 110 for columns 1 to 6.
void showRows(AccountsWindow& w) {
    db::Dataset& rows = gridRows(w.side().party);
    rows.close();
    rows.open();
    w.AccountGrid->setDataset(&rows);
    int c = 0;
    for (int width : {170, 110, 110, 110, 110, 110, 110}) w.AccountGrid->setColumnWidth(c++, width);
}

}  // namespace

// The period stands in the join condition, not in a where clause, so a party without documents
// still gives a row, and total() turns its missing sums into 0.0. Grouping by rowid keeps two
// parties of the same name apart.
void RebuildAccountSummary(db::Connection& c, PartyKind side, const QString& from, const QString& to,
                           const QString& party) {
    const SummaryTable& t = tableOf(side);
    const QString all = side == PartyKind::Supplier ? QStringLiteral("全部供货商") : QStringLiteral("全部客户");
    const QString name = party.trimmed();
    const bool one = !name.isEmpty() && name != all;
    // Every party with its documents of the period beside it, in table order.
    const QString sql =
        QStringLiteral("select g.[%1],"
                       "total(case when h.[业务类型]=:goods and h.[状态]='已审核' then h.[应付金额] end),"
                       "total(case when h.[业务类型]=:back then h.[应付金额] end),"
                       "total(case when h.[状态]='已审核' and h.[客户对象]=:side then h.[应付金额] end),"
                       "total(case when h.[状态]='已审核' and h.[客户对象]=:side then h.[实付金额] end) "
                       "from [%2] g left join [单据汇总] h on h.[客户名称]=g.[%1] "
                       "and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 ")
            .arg(t.partyColumn, t.partyTable) +
        (one ? QStringLiteral("where g.[%1]=:name ").arg(t.partyColumn) : QString()) +
        QStringLiteral("group by g.rowid order by g.rowid");
    db::Params params{{"goods", t.goodsKind}, {"back", t.returnsKind}, {"side", t.partyObject},
                      {"time1", from},        {"time2", to}};
    // Bound only when the where clause with :name was added to the text.
    if (one) params.push_back({"name", name});
    db::Transaction tx(c);
    c.execute(QStringLiteral("delete from [%1]").arg(t.table), {});
    struct Row {
        QString name;
        double in, back, due, paid;
    };
    // The select is read to its end and reset before the first insert, so reading and writing do
    // not overlap on the connection.
    std::vector<Row> rows;
    {
        db::Statement& st = c.prepare(sql);
        st.reset();
        st.bindAll(params);
        // The returns' sum changes sign here: goods of 100 and a returns sum of -30 give back = 30
        // and a 合计金额 of 70. Subtracting from 0.0 keeps an empty sum at plain zero, where a unary
        // minus would give -0.0.
        while (st.step())
            rows.push_back({st.value(0).toString(), st.value(1).toDouble(), 0.0 - st.value(2).toDouble(),
                            st.value(3).toDouble(), st.value(4).toDouble()});
        st.reset();
    }
    for (const Row& r : rows)
        c.execute(t.insertSql, {{"mc", r.name},
                                {"jh", r.in},
                                {"th", r.back},
                                {"hj", MoneySub(r.in, r.back)},
                                {"yf", r.due},
                                {"sf", r.paid},
                                {"wf", MoneySub(r.due, r.paid)}});
    tx.commit();
}

void BuildAccountSummary(AccountsWindow& w) {
    db::Dataset& rows = gridRows(w.side().party);
    rows.close();
    {
        ui::BusyCursor busy;
        try {
            RebuildAccountSummary(korvexsDMForm().mainADOC, w.side().party, w.FromDate[3]->dateText(),
                                  w.ToDate[3]->dateText(), w.PartyEdit[3]->text());
        } catch (const db::Error& e) {
            ui::error(e.text());
        }
    }
    // Reached after a failure too, so the grid gets its dataset back and shows the earlier rows.
    showRows(w);
}

void BuildSupplierAccountSummary() { BuildAccountSummary(forms::get<TwlzwghsForm>()); }
void BuildCustomerAccountSummary() { BuildAccountSummary(forms::get<TwlzwkhForm>()); }

void ClearAccountSummary(AccountsWindow& w) {
    db::Dataset& rows = gridRows(w.side().party);
    rows.close();
    // An exception from this delete goes to the caller, with the dataset left closed.
    korvexsDMForm().mainADOC.execute(QStringLiteral("delete from [%1]").arg(tableOf(w.side().party).table), {});
    showRows(w);
}
