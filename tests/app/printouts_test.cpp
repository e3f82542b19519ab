// Every printout of the program, rendered through its own render function over rows of long ordinary values
// (13-digit codes, 12-character numbers, amounts of eight digits before the point, 25-character addresses,
// long names): nothing that cannot wrap is wider than its box, every data field prints its value, and the
// PDF of each comes out on the printout's own paper.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <set>

#include "accounts/fysrhzreport.h"
#include "accounts/fysrmxreport.h"
#include "accounts/fysrreport.h"
#include "accounts/gdzcmxreport.h"
#include "accounts/jyqkreport.h"
#include "accounts/statisticsreports.h"
#include "accounts/wffkreport.h"
#include "accounts/xjyhhzreport.h"
#include "accounts/xjyhmxreport.h"
#include "accounts/ysyfhzreport.h"
#include "accounts/ysyfmxreport.h"
#include "accounts/zcfzreport.h"
#include "app/userinfo.h"
#include "app/vornpreview.h"
#include "db/dataset.h"
#include "harness/partyrows.h"
#include "pdfprinting.h"
#include "harness/schemadb.h"
#include "loans/khjhreport.h"
#include "loans/loanlists.h"
#include "master/ckszreport.h"
#include "master/ghsszreport.h"
#include "master/khszreport.h"
#include "master/partyreport.h"
#include "master/spxxszreport.h"
#include "master/ygszreport.h"
#include "production/lltlreport.h"
#include "production/sccxreport.h"
#include "production/scjghzreport.h"
#include "production/scjgreport.h"
#include "purchasing/cgjhhzreport.h"
#include "purchasing/cgjhmxreport.h"
#include "purchasing/cgjhreport.h"
#include "purchasing/wlzwghsreport.h"
#include "relations/bjreport.h"
#include "report/error.h"
#include "report/numberformat.h"
#include "report/painting.h"
#include "report/printer.h"
#include "sales/posxsreport.h"
#include "sales/spxsreport.h"
#include "sales/wlzwkhreport.h"
#include "sales/xsdhzreport.h"
#include "sales/xsdmxreport.h"
#include "statistics/businessanalysis.h"
#include "statistics/charts.h"
#include "statistics/xskhphreport.h"
#include "statistics/xsspphreport.h"
#include "statistics/ywycgreport.h"
#include "statistics/ywyxsreport.h"
#include "statistics/ywyyjreport.h"
#include "statistics/yyfxarreport.h"
#include "statistics/yyfxreport.h"
#include "stockdocs/bsbyreport.h"
#include "stockdocs/cfkbreport.h"
#include "stockdocs/pdreports.h"
#include "stockquery/jthckreport.h"
#include "stockquery/kcbdreport.h"
#include "stockquery/kcbjreport.h"
#include "stockquery/spbdtjreport.h"
#include "ui/forms.h"

namespace {

using Doc = std::shared_ptr<const report::Document>;

// The values a printout is given: every column of its rows and every text of its header.
struct Values {
    // One value serves many columns and header fields. valueFor picks the member by the column's
    // name, and the table's render functions fill the header texts from the same members.
    QString code, number, date, name, address, phone, text;
    double amount, quantity;
};

// The quantity has three decimals and the amount two, so a layout that shows fewer decimals than
// the value has is compared after rounding, in printsItsValue.
const Values kLong{QStringLiteral("6901234567890"),
                   QStringLiteral("JG2603020001"),
                   QStringLiteral("2024-03-21"),
                   QStringLiteral("深圳市南山区宏远电子科技股份有限公司"),
                   QStringLiteral("广东省深圳市南山区科技园高新南十道粤海街道八十八号"),
                   QStringLiteral("0755-88886666"),
                   QStringLiteral("不锈钢XK-2000"),
                   12345678.91,
                   123456.275};

const Values kShort{QStringLiteral("A1"), QStringLiteral("D1"), QStringLiteral("2024-03-21"), QStringLiteral("甲"),
                    QStringLiteral("北京"), QStringLiteral("1"), QStringLiteral("乙"), 1.5, 2};

// Looks for the parts anywhere in the name, so a short part such as 数 also covers 数量 and 次数. That
// makes the order of the tests in valueFor important.
bool hasAny(const QString& column, std::initializer_list<const char*> parts) {
    for (const char* p : parts)
        if (column.contains(QString::fromUtf8(p))) return true;
    return false;
}

// A value of the kind a column of that name holds.
QVariant valueFor(const QString& c, const Values& v) {
    // The first match wins, so the specific kinds are tested before the general ones. 供货商电话 gives
    // a phone number although it also contains 供货商, and 折旧率 gives a rate although 折旧 is in the
    // amount list. Moving a test up or down changes what such columns hold.
    if (hasAny(c, {"日期", "时间"})) return v.date;
    if (hasAny(c, {"地址"})) return v.address;
    if (hasAny(c, {"电话"})) return v.phone;
    // Rates use a fixed number for long and short values alike, since a percentage does not grow
    // with the length of the other data.
    if (hasAny(c, {"率"})) return 12.34;
    if (hasAny(c, {"编号", "条码", "条形码", "编码"})) return v.code;
    // Tested after the codes, so 商品编号 has already become a code, while 单据号 and 规格型号 come here and
    // get the document number.
    if (c.endsWith(QStringLiteral("号"))) return v.number;
    // Quantities, rates and amounts are returned as doubles. printsItsValue goes by that type to
    // compare numbers instead of text.
    if (hasAny(c, {"数量", "次数", "笔数", "数"})) return v.quantity;
    if (hasAny(c, {"额", "价", "成本", "利润", "提成", "款", "合计", "费", "收入", "支出", "毛利", "资产", "负债",
                   "折旧", "原值", "余", "现金", "存款", "金"}))
        return v.amount;
    if (hasAny(c, {"名", "客户", "供货商", "经办人", "操作员", "业务员", "员", "人", "仓库"})) return v.name;
    return v.text;
}

// Rows of the given columns, all alike, read through a dataset as the windows' lists are.
class Rows {
public:
    // Builds one select of bound values and repeats it with union all, so no table is needed. The
    // parameters are set before open(), and each is bound once although its name occurs in every
    // copy of the select.
    Rows(db::Connection& c, const QStringList& columns, const Values& v, int count) : ds_(&c) {
        QStringList one;
        // With 商品编号 as the first column this gives ":c0 as [商品编号]". The index names the parameter
        // and the brackets hold the column name.
        for (int i = 0; i < columns.size(); ++i)
            one << QStringLiteral(":c%1 as [%2]").arg(i).arg(columns[i]);
        // A count of zero or less still gives one row, because a query without any select would
        // not be valid SQL.
        QStringList selects(std::max(1, count), QStringLiteral("select ") + one.join(u','));
        ds_.setSql(selects.join(QStringLiteral(" union all ")));
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = valueFor(columns[i], v);
            ds_.param(QStringLiteral("c%1").arg(i), value);
            // The same value is kept by column name, so the printed text can later be compared
            // with what went into the dataset.
            values_.insert(columns[i], value);
        }
        ds_.open();
    }
    // Returns a reference into this object, so the Rows must live until the rendering is over.
    const db::Dataset& dataset() const { return ds_; }
    const QHash<QString, QVariant>& values() const { return values_; }

private:
    db::Dataset ds_;
    QHash<QString, QVariant> values_;
};

// The paper a printout is expected on; sheetMm turns it into millimetres.
enum class Sheet { A4, A4Landscape, Slip, Roll };

// One row of the table. Several rows may name the same window, once for each kind of document it
// prints, so a row is identified by its index and not by its window.
struct Printout {
    const char* window;   // the report window's class
    Sheet sheet;
    // Returns the finished document or throws. renderWithRows depends on a missing column being
    // reported by a report::Error or db::Error that names it.
    std::function<Doc(const db::Dataset&, const Values&)> render;
};

// The column a render complaint names: "报表字段不存在：X（item）" or "字段不存在：X".
QString missingColumn(const QString& message) {
    // Takes what follows the colon up to a full-width bracket or the end of the text, so both
    // forms of the message give X. Any other message gives an empty string, which the caller reads
    // as a different error.
    static const QRegularExpression re(QStringLiteral("字段不存在：([^（]+)"));
    const auto m = re.match(message);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// On success doc is set and values holds what the rows contained. On failure doc is null and error
// says why, so callers test doc first.
struct Rendered {
    Doc doc;
    QHash<QString, QVariant> values;
    QString error;
};

// Renders with rows of every column the printout asks for: the columns are found by rendering and adding
// the one it names as missing, so the table does not restate each layout's fields.
Rendered renderWithRows(db::Connection& c, const Printout& p, const Values& v, int rowCount) {
    // A starting set and not a full list. Rendering names what else is needed, one column at a
    // time.
    QStringList columns = {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单位"),
                           QStringLiteral("数量"), QStringLiteral("总金额")};
    // The limit keeps the search from running on without end. The first attempt has 5 columns and
    // each failure adds one, so the eightieth attempt renders with 84.
    for (int attempt = 0; attempt < 80; ++attempt) {
        // The dataset is built anew for each attempt because its SQL depends on the list of
        // columns.
        Rows rows(c, columns, v, rowCount);
        QString message;
        try {
            // The values are copied into the result here, before rows goes out of scope at the end
            // of the attempt.
            return {p.render(rows.dataset(), v), rows.values(), {}};
        } catch (const report::Error& e) {
            message = e.message();
        } catch (const db::Error& e) {
            message = e.text();
        }
        const QString column = missingColumn(message);
        // Gives up when the error names no column, or names one the rows already have. Adding it
        // again would change nothing, so the original message is passed on instead.
        if (column.isEmpty() || columns.contains(column)) return {nullptr, {}, message};
        columns << column;
    }
    return {nullptr, {}, QStringLiteral("too many columns")};
}

// Two fixed decimals and no thousands separators: 1.5 becomes "1.50" and 12345678.91 stays
// "12345678.91".
QString number(double v) { return QString::number(v, 'f', 2); }

// The supplier and customer account lists differ here only in the party column. These names are
// handed to the list as its columns, so the rows need them as well.
std::array<QString, 4> listColumns(const char* party) {
    return {QStringLiteral("开单日期"), QString::fromUtf8(party), QStringLiteral("单据号"), QStringLiteral("状态")};
}

// Fills the header of a trade document, using the same name for party, warehouse, handler and
// operator. The party must be one that seed() has stored, because the documents read its details
// by name.
TradePrintout trade(TradePrintout::Kind kind, const Values& v) {
    TradePrintout p;
    p.kind = kind;
    p.number = v.number;
    p.warehouse = v.name;
    p.handler = v.name;
    p.date = v.date;
    p.party = v.name;
    p.note = QStringLiteral("此单欠款金额：") + number(v.amount) + u"元";
    p.due = v.amount;
    p.paid = v.amount;
    p.operatorName = v.name;
    p.remark = v.address;
    return p;
}

// Fills in the labels first, then hands over the rows, and renders last. The form is shared
// between calls, so both have to be set anew for each render.
Doc renderPartyList(PartyReportForm& f, const db::Dataset& rows) {
    f.QuickRep1.label(PartyReportForm::kPrintTimeLabel).setText(QStringLiteral("打印时间：2024-03-21 10:00:00"));
    // Not every party list has a record count label, so the form is asked before the label is
    // used.
    if (f.hasRecordCount())
        f.QuickRep1.label(PartyReportForm::kRecordCountLabel).setText(QStringLiteral("记录数：123456"));
    f.QuickRep1.setDataset(rows);
    return f.QuickRep1.render();
}

// Serves the statistics windows whose Render takes a title, a period line and the rows. Each
// instance has the signature of Printout::render, so the table can name it directly without a
// lambda.
template <class Form>
Doc statistics(const db::Dataset& rows, const Values& v) {
    return forms::get<Form>().Render(v.name + QStringLiteral("统计表"),
                                     QStringLiteral("查询日期：") + v.date + QStringLiteral(" 至 ") + v.date, rows);
}

QString period(const Values& v) { return QStringLiteral("统计日期：") + v.date + QStringLiteral(" 至 ") + v.date; }

// The table is built on the first call and then shared. The forms are fetched inside the render
// functions and not while the table is built, so the completeness test can read the window names
// without a database or any window.
const std::vector<Printout>& printouts() {
    using K = TradePrintout::Kind;
    static const std::vector<Printout> table = {
        // master lists
        {"TghsszreportForm", Sheet::A4, [](auto& rows, auto&) { return renderPartyList(forms::get<TghsszreportForm>(), rows); }},
        {"TkhszreportForm", Sheet::A4, [](auto& rows, auto&) { return renderPartyList(forms::get<TkhszreportForm>(), rows); }},
        {"TygszreportForm", Sheet::A4, [](auto& rows, auto&) { return renderPartyList(forms::get<TygszreportForm>(), rows); }},
        {"TckszreportForm", Sheet::A4, [](auto& rows, auto&) { return renderPartyList(forms::get<TckszreportForm>(), rows); }},
        {"TspxxszreportForm", Sheet::A4,
         [](auto& rows, auto&) {
             // Here the labels are reached by their item names. As in renderPartyList, the labels
             // and the dataset are set before render().
             auto& f = forms::get<TspxxszreportForm>();
             f.QuickRep1.label(QStringLiteral("QRLabel2")).setText(QStringLiteral("打印时间：2024-03-21 10:00:00"));
             f.QuickRep1.label(QStringLiteral("QRLabel3")).setText(QStringLiteral("记录数：123456"));
             f.QuickRep1.setDataset(rows);
             return f.QuickRep1.render();
         }},
        // purchasing
        {"TcgjhreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderTradeDocument(trade(K::PurchaseReceipt, v), rows); }},
        {"TcgjhreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderTradeDocument(trade(K::PurchaseReturn, v), rows); }},
        {"TcgjhreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderTradeDocument(trade(K::CustomerReturn, v), rows); }},
        {"TwlzwghsreportForm", Sheet::A4,
         [](auto& rows, auto& v) { return RenderSupplierDocumentList(QStringLiteral("供货商帐务"), period(v), listColumns("供货商"), rows); }},
        {"TcgjhmxreportForm", Sheet::A4,
         [](auto& rows, auto& v) {
             return RenderPurchaseLineList(QStringLiteral("进货明细"), period(v), QStringLiteral("进货单号"),
                                           QStringLiteral("开单日期"), rows);
         }},
        {"TcgjhhzreportForm", Sheet::A4,
         [](auto& rows, auto& v) { return RenderPurchaseSummaryList(QStringLiteral("进货汇总"), period(v), rows); }},
        // sales
        {"TspxsreportForm", Sheet::A4,
         [](auto& rows, auto& v) {
             // The values follow the member order of SalePrintout. Many of the members are texts,
             // so a changed order there could put them in the wrong fields and still compile.
             SalePrintout p{v.number, v.name, v.name, v.date, v.name, v.address, v.amount, v.amount, v.name, v.address};
             return RenderSaleDocument(p, rows);
         }},
        {"TposxsreportForm", Sheet::Roll,
         [](auto& rows, auto& v) {
             // The receipt takes its total as finished text, so it is formatted here by number().
             RetailReceipt r{v.name, number(v.amount), QStringLiteral("24-03-21 10:15"), v.name, v.number, v.name};
             return RenderRetailReceipt(r, rows);
         }},
        {"TxsdmxreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderSalesLineList(period(v), rows); }},
        {"TxsdhzreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderSalesSummaryList(period(v), rows); }},
        {"TwlzwkhreportForm", Sheet::A4,
         [](auto& rows, auto& v) { return RenderCustomerDocumentList(QStringLiteral("客户帐务"), period(v), listColumns("客户名称"), rows); }},
        // stock documents
        {"TkcpdreportForm", Sheet::A4,
         [](auto& rows, auto& v) { return forms::get<TkcpdreportForm>().Render({v.number, v.date, v.name, v.name, v.address}, rows); }},
        {"TpypkreportForm", Sheet::A4, [](auto& rows, auto&) { return forms::get<TpypkreportForm>().Render(rows); }},
        {"TlspdcxreportForm", Sheet::A4,
         [](auto& rows, auto& v) { return forms::get<TlspdcxreportForm>().Render(v.date + " 至 " + v.date, v.name, rows); }},
        {"TcfkbreportForm", Sheet::A4,
         [](auto& rows, auto& v) {
             // The bundle's own figures are header texts, while its parts come from the rows. The
             // last argument of the render call names the column that holds a part's name.
             SplitBundlePrintout p;
             p.number = v.number;
             p.warehouse = p.handler = p.name = p.operatorName = v.name;
             p.date = v.date;
             p.code = v.code;
             p.unit = p.model = p.colour = v.text;
             p.cost = p.total = number(v.amount);
             p.quantity = QString::number(v.quantity);
             p.remark = v.address;
             return RenderSplitBundle(p, rows, QStringLiteral("商品名称"));
         }},
        {"TbsbyreportForm", Sheet::A4,
         [](auto& rows, auto& v) {
             return RenderWriteOff({StockKind::Loss, v.number, v.name, v.name, v.date, v.name, v.address}, rows);
         }},
        // loans
        {"TkhjhreportForm", Sheet::A4,
         [](auto& rows, auto& v) {
             LoanPrintout p{v.number, v.name, v.date, v.name, v.address, v.name, v.name};
             return RenderLoanNote(p, rows);
         }},
        {"TkhjhtjreportForm", Sheet::A4Landscape, [](auto& rows, auto& v) { return RenderLoanList(LoanList::Lines, period(v), rows); }},
        {"TkhjhhzreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderLoanList(LoanList::Customers, period(v), rows); }},
        {"TjhsptjreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderLoanList(LoanList::Products, period(v), rows); }},
        // statistics
        {"TxskhphreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderCustomerRanking(rows, v.date, v.date); }},
        {"TxsspphreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderProductRanking(rows, v.date, v.date, v.name); }},
        {"TywyyjreportForm", Sheet::A4, statistics<TywyyjreportForm>},
        {"TywyyjmxreportForm", Sheet::A4, statistics<TywyyjmxreportForm>},
        {"TywyxsdjreportForm", Sheet::A4, statistics<TywyxsdjreportForm>},
        {"TywyxshzreportForm", Sheet::A4, statistics<TywyxshzreportForm>},
        {"TywycgdjreportForm", Sheet::A4, statistics<TywycgdjreportForm>},
        {"TywycghzreportForm", Sheet::A4, statistics<TywycghzreportForm>},
        {"TywycgmxreportForm", Sheet::A4Landscape, statistics<TywycgmxreportForm>},
        {"TyyfxreportForm", Sheet::A4,
         [](auto&, auto& v) {
             // This sheet takes a list of figures and ignores the rows. Of the twelve entries,
             // numbers 0, 4 and 8 carry a group heading, which gives three groups of four.
             std::vector<SheetFigure> figures;
             for (int i = 0; i < 12; ++i)
                 figures.push_back({i % 4 == 0 ? QStringLiteral("销售情况") : QString(), QStringLiteral("销售金额"),
                                    QStringLiteral("销售金额："), SheetFigure::Amount, number(v.amount) + u"元"});
             return forms::get<TyyfxreportForm>().Render(period(v), QStringLiteral("打印时间：2024-03-21 10:00:00"),
                                                         QStringLiteral("星期四"), figures, v.name);
         }},
        {"TyyfxarreportForm", Sheet::A4, [](auto& rows, auto& v) { return forms::get<TyyfxarreportForm>().Render(v.date, v.date, rows); }},
        {"TyyfxayreportForm", Sheet::A4, [](auto& rows, auto&) { return forms::get<TyyfxayreportForm>().Render(2023, 11, 2024, 2, rows); }},
        // relations
        {"TwfbjreportForm", Sheet::A4,
         [](auto& rows, auto& v) {
             // The list belongs to a shared form, so prepare() has to set its title, period and
             // rows before the report is rendered.
             auto& list = forms::get<TwfbjreportForm>().List;
             list.prepare(QuotationListTitle(QuotationSide::Customer(), v.name), period(v), rows);
             return list.report().render();
         }},
        {"TghsbjreportForm", Sheet::A4,
         [](auto& rows, auto& v) {
             auto& list = forms::get<TghsbjreportForm>().List;
             list.prepare(QuotationListTitle(QuotationSide::Supplier(), v.name), period(v), rows);
             return list.report().render();
         }},
        // production
        {"TlltlreportForm", Sheet::A4,
         [](auto& rows, auto& v) {
             MovementSlip s{MovementSlipKind::Requisition, v.number, v.name, v.name, v.name, v.date, v.name, v.address};
             return RenderMovementSlip(s, rows);
         }},
        {"TlltlreportForm", Sheet::A4,
         [](auto& rows, auto& v) {
             // The same slip as in the entry before, but for a transfer; the kind is the only
             // value that differs.
             MovementSlip s{MovementSlipKind::Transfer, v.number, v.name, v.name, v.name, v.date, v.name, v.address};
             return RenderMovementSlip(s, rows);
         }},
        {"TscjgreportForm", Sheet::A4,
         [](auto& rows, auto& v) { return RenderProductionOrder({v.number, v.name, v.name, v.date, v.name}, rows); }},
        {"TscjghzreportForm", Sheet::A4, [](auto& rows, auto&) { return RenderPendingProductionList(rows); }},
        {"TscjgmxreportForm", Sheet::A4,
         [](auto& rows, auto& v) { return RenderPendingOrderLines({v.number, v.name, v.name, v.date}, rows); }},
        {"TsccptjreportForm", Sheet::A4,
         [](auto& rows, auto& v) { return RenderProductionQuery(ProductionQueryList::Products, period(v), rows); }},
        {"TsccpmxreportForm", Sheet::A4,
         [](auto& rows, auto& v) { return RenderProductionQuery(ProductionQueryList::ProductLines, period(v), rows); }},
        {"TplcptjreportForm", Sheet::A4,
         [](auto& rows, auto& v) { return RenderProductionQuery(ProductionQueryList::Materials, period(v), rows); }},
        {"TplcpmxreportForm", Sheet::A4,
         [](auto& rows, auto& v) { return RenderProductionQuery(ProductionQueryList::MaterialLines, period(v), rows); }},
        // stock queries
        {"TkcbjreportForm", Sheet::A4, [](auto& rows, auto&) { return RenderAlertList(rows); }},
        {"TjthckreportForm", Sheet::A4, [](auto& rows, auto&) { return RenderReferenceList(0, rows); }},
        {"TjthckreportForm", Sheet::A4, [](auto& rows, auto&) { return RenderReferenceList(1, rows); }},
        {"TkcbdreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderStockList(v.name, rows); }},
        {"TspbdtjreportForm", Sheet::A4Landscape, [](auto& rows, auto& v) { return RenderMovementStatistics(v.date, v.date, rows); }},
        // accounts
        {"TysyfmxreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderPartyDocuments(v.date, v.date, v.name, rows); }},
        {"TxjyhmxreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderAccountMovements(v.date, v.date, v.name, rows); }},
        {"TfysrhzreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderExpenseIncomeSummary(v.date, v.date, rows); }},
        {"TfysrmxreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderExpenseIncomeDetail(v.date, v.date, v.name, rows); }},
        {"TzcfzreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderBalanceSheet(v.date, rows); }},
        {"TfysrreportForm", Sheet::A4,
         [](auto&, auto& v) {
             // A voucher is a single entry whose content comes from the header values, so the rows
             // are not used.
             return RenderExpenseIncomeVoucher({false, v.date, v.name, v.name, v.amount, v.address, v.name, v.name});
         }},
        {"TwffkreportForm", Sheet::Slip,
         [](auto&, auto& v) {
             return RenderPaymentSlip({1, v.date, v.number, v.name, v.amount, v.name, v.address, v.name, v.name});
         }},
        {"TwffkreportForm", Sheet::Slip,
         [](auto&, auto& v) {
             // Differs from the entry before only in the first value, so both forms of the slip
             // are measured on the same paper.
             return RenderPaymentSlip({2, v.date, v.number, v.name, v.amount, v.name, v.address, v.name, v.name});
         }},
        {"TjyqkreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderOperatingStatement(v.date, v.date, rows); }},
        {"TgdzcmxreportForm", Sheet::A4, [](auto& rows, auto& v) { return RenderAssetList(v.date, v.date, v.name, rows); }},
        {"TysyfhzreportForm", Sheet::A4, [](auto& rows, auto&) { return RenderPartyBalances(rows); }},
        {"TxjyhhzreportForm", Sheet::A4, [](auto& rows, auto&) { return RenderAccountSummary(rows); }},
        {"TghsthhzreportForm", Sheet::A4, statistics<TghsthhzreportForm>},
        {"TghsthmxreportForm", Sheet::A4,
         [](auto& rows, auto& v) {
             return forms::get<TghsthmxreportForm>().Render(v.name, period(v), QStringLiteral("供货商名称"), rows);
         }},
        {"TspxshzreportForm", Sheet::A4, statistics<TspxshzreportForm>},
        {"TspxsmxreportForm", Sheet::A4, statistics<TspxsmxreportForm>},
        {"TghscwreportForm", Sheet::A4, statistics<TghscwreportForm>},
        {"TkhcwreportForm", Sheet::A4, statistics<TkhcwreportForm>},
        // the statistics windows' chart page
        {"ChartPage", Sheet::A4Landscape,
         [](auto&, auto& v) {
             // The chart lives only for this call, so the page that is returned must not refer
             // back to it.
             StatChart chart(QStringLiteral("按日分析"));
             // An amount in the millions stands next to a much smaller quantity, so the page has
             // to fit figures of very different lengths.
             chart.showBars({{v.date, v.amount}, {v.date, v.quantity}});
             return ChartPage(chart, v.name + QStringLiteral("销售分析"));
         }},
    };
    return table;
}

// Width comes first, then height. A height of 0 means that the length is not fixed, and problems()
// then accepts any positive height.
QSizeF sheetMm(Sheet s) {
    switch (s) {
    case Sheet::A4: return {210, 297};
    case Sheet::A4Landscape: return {297, 210};
    case Sheet::Slip: return {210, 90};
    case Sheet::Roll: return {58, 0};   // the roll's length follows its lines
    }
    // Reached only with a value outside the enum. The default QSizeF is -1 by -1, which matches no
    // page, so such a sheet would be reported.
    return {};
}

// What of a drawn text does not reach the paper: wider than its box, or, wrapped, taller than it.
QString overflow(const report::TextRun& t) {
    // Returns an empty string when the text fits. Vertical text is left out, because the
    // measurements below are those of horizontal lines.
    if (t.vertical || t.text.isEmpty()) return {};
    const QFontMetricsF fm(report::toQFont(t.font));
    // Font metrics are measured in report units, so they are divided by kUnitsPerMm before being
    // compared with the box in millimetres.
    const double u = report::kUnitsPerMm, width = t.rectMm.width();
    // This is the size of the text on one line, which stands for any text that is not wrapped.
    double w = fm.horizontalAdvance(t.text) / u;
    double h = fm.height() / u;
    if (t.wordWrap || t.wrapAnywhere) {
        const int flags = t.wrapAnywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
        // The text is laid out in a box of the real width and almost unlimited height, so the
        // result is the height it needs. A word too long to break still comes out wider than the
        // box and is caught by the width test.
        const QRectF b = fm.boundingRect(QRectF(0, 0, width * u, 1e7), flags, t.text);
        w = b.width() / u;
        h = b.height() / u;
    }
    // The small margins here and below absorb rounding in the conversion to millimetres.
    if (w > width + 0.01)
        return QStringLiteral("%1 \"%2\" %3 mm in %4 mm").arg(t.item, t.text).arg(w, 0, 'f', 2).arg(width, 0, 'f', 2);
    // One line may be taller than its box, since the limit is the larger of the box and a single
    // line. With a 4 mm box and 5 mm lines, one line passes the limit of 5.05 mm and two lines, at
    // 10 mm, do not.
    if (h > std::max(t.rectMm.height(), fm.height() / u) + 0.05)
        return QStringLiteral("%1 \"%2\" %3 mm high in %4 mm").arg(t.item, t.text).arg(h, 0, 'f', 2).arg(t.rectMm.height(), 0, 'f', 2);
    // A text may not be made to fit by shrinking it below 5 points. Exactly 5 is accepted, and the
    // tiny margin keeps a rounding error from rejecting it.
    if (t.font.pointSize < 5.0 - 1e-6)
        return QStringLiteral("%1 \"%2\" at %3 pt").arg(t.item, t.text).arg(t.font.pointSize);
    return {};
}

// Whether a data field's text is its value: the same text, or the same number to the decimals shown.
bool printsItsValue(const QString& text, const QVariant& value) {
    // Codes, names and dates must appear exactly as given, so a shortened text counts as a
    // problem.
    if (value.typeId() != QMetaType::Double) return text == value.toString();
    QString digits = text;
    digits.remove(u',').remove(u'￥').remove(u'元');
    bool ok = false;
    const double shown = digits.toDouble(&ok);
    const int dot = digits.indexOf(u'.');
    // Counts the digits after the point. In "12345678.91" the point is at index 8 of 11
    // characters, so 11 - 8 - 1 gives 2.
    const int decimals = dot < 0 ? 0 : int(digits.size()) - dot - 1;
    // The shown number may differ by half a unit of its last digit. 123456.275 printed as
    // 123456.28 is 0.005 away, just the limit for two decimals, and the 1e-9 keeps floating-point
    // noise from failing it.
    return ok && std::abs(shown - value.toDouble()) <= 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

// Prints the pages to a PDF file as the preview does when a PDF file is chosen for its printer.
void printToPdf(const report::Document& doc, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // The page is prepared after the PDF file has been chosen and before anything is drawn, since
    // the paper cannot be changed halfway through a page. The printer is gone when this function
    // returns, so the file can then be read.
    report::preparePrinter(printer, doc);
    report::printDocument(doc, printer);
}

// Joins the pieces above: seed() stores the parties, problems() examines one printout, and
// expectEveryPrintoutWhole() runs through the table.
class PrintoutTable : public harness::SchemaDbTest {
protected:
    // The firm and the parties the documents read by name.
    void seed(const Values& v) {
        // An update and not an insert, so it relies on the schema already holding the firm's row.
        conn().exec(QStringLiteral("update [用户信息] set [用户名称]=:a,[联系电话]=:b,[联系地址]=:c"),
                    {{"a", v.name}, {"b", v.phone}, {"c", v.address}});
        // The form has a member of its own for the name, which the SQL update does not touch, so
        // it is set as well.
        forms::get<TuserinfoForm>().CompanyName = v.name;
        // The same name is stored as a supplier and as a customer, because the render functions
        // pass v.name for either party.
        partytest::addSupplier(conn(), v.name, v.name, v.phone, v.amount, v.address);
        partytest::addCustomer(conn(), v.name, v.name, v.phone, v.amount, v.address);
    }

    // Every problem of one printout, empty when it prints whole.
    QStringList problems(const Printout& p, const Values& v, const QString& pdfPath = {}) {
        const Rendered r = renderWithRows(conn(), p, v, 3);
        // Without a document there are no pages to examine, so the render error is the only
        // problem returned.
        if (!r.doc) return {QStringLiteral("not rendered: ") + r.error};
        QStringList out;
        for (const report::Page& page : r.doc->pages)
            for (const report::TextRun& t : page.texts) {
                const QString o = overflow(t);
                if (!o.isEmpty()) out << o;
                // Labels and header texts have no column and are checked for size only. As the
                // rows are all alike, one value per column is enough to compare any printed line
                // with.
                if (!t.column.isEmpty() && r.values.contains(t.column) && !printsItsValue(t.text, r.values[t.column]))
                    out << QStringLiteral("%1 prints \"%2\" for %3").arg(t.item, t.text, r.values[t.column].toString());
            }
        if (!pdfPath.isEmpty()) {
            printToPdf(*r.doc, pdfPath);
            // An unreadable PDF gives the default size of -1 by -1 mm. That matches no sheet, so a
            // failure of pdfinfo is reported as a wrong page and does not pass unnoticed.
            const QSizeF want = sheetMm(p.sheet), got = pdftest::pdfPageMm(pdfPath);
            // Half a millimetre allows for page sizes given in points: 595 by 842 points is about
            // 209.9 by 297.0 mm and counts as A4.
            const bool widthOk = std::abs(got.width() - want.width()) < 0.5;
            const bool heightOk = want.height() == 0 ? got.height() > 0 : std::abs(got.height() - want.height()) < 0.5;
            if (!widthOk || !heightOk)
                out << QStringLiteral("PDF page %1 x %2 mm").arg(got.width(), 0, 'f', 1).arg(got.height(), 0, 'f', 1);
        }
        return out;
    }

    void expectEveryPrintoutWhole(const Values& v, bool withPdf) {
        seed(v);
        // The PDFs go into a temporary folder that is removed with this object at the end of the
        // run.
        QTemporaryDir dir;
        int failing = 0;
        for (size_t i = 0; i < printouts().size(); ++i) {
            const Printout& p = printouts()[i];
            // The index is part of the file name because a window can occur more than once in the
            // table. An empty path makes problems() skip the PDF.
            const QStringList found =
                problems(p, v, withPdf ? dir.filePath(QStringLiteral("p%1.pdf").arg(i)) : QString());
            if (found.isEmpty()) continue;
            ++failing;
            // Adds a failure and goes on, so one run shows all the printouts with problems. At
            // most six problems are listed for each, since a single bad field is found again on
            // every row.
            ADD_FAILURE() << p.window << " #" << i << ": " << found.mid(0, 6).join(QStringLiteral("; ")).toStdString()
                          << (found.size() > 6 ? " …" : "");
        }
        EXPECT_EQ(failing, 0) << "of " << printouts().size() << " printouts";
    }
};

TEST_F(PrintoutTable, LongValuesPrintWholeInTheirBoxesOnEachPrintoutsOwnPaper) {
    // The only run that also makes the PDFs, each of which needs an outside pdfinfo process.
    expectEveryPrintoutWhole(kLong, true);
}

TEST_F(PrintoutTable, ShortValuesPrintWholeToo) {
    // Short values can fail too, for instance when a layout drops decimals or prints something
    // other than the value. The paper is not checked again here.
    expectEveryPrintoutWhole(kShort, false);
}

// Every report window of the program has its row in the table.
TEST(PrintoutTableCompleteness, EveryReportWindowIsInTheTable) {
    std::set<QString> inTable;
    for (const Printout& p : printouts()) inTable.insert(QString::fromUtf8(p.window));
    // Matches a class name at the start of a line that begins with T, contains "report" and ends
    // in Form, so TuserinfoForm is passed over. Classes named differently or indented are not
    // found, and need their table row without a reminder from this test.
    const QRegularExpression re(QStringLiteral(R"(^class (T\w*report\w*Form)\b)"),
                                QRegularExpression::MultilineOption);
    int windows = 0;
    // The source folder comes from a string macro set at build time, so the test needs the source
    // tree at that place when it runs.
    QDirIterator it(QStringLiteral(KORVEXS_SOURCE_DIR "/src"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = re.globalMatch(text); m.hasNext();) {
            const QString window = m.next().captured(1);
            ++windows;
            // EXPECT lets the search go on, so all the windows without a row are named in one run.
            EXPECT_TRUE(inTable.count(window)) << window.toStdString() << " in " << f.fileName().toStdString();
        }
    }
    // If the source folder were missing or the pattern stopped matching, the loop would check
    // nothing and pass. The lower bound turns that into a failure.
    EXPECT_GE(windows, 60);
}

}  // namespace

// ---- page images of three printouts as an operator prints them: the preview, the setup's PDF file, 打印.
// Written only when KORVEXS_SHOTS_DIR names a folder.

namespace {

void printThroughPreview(Doc doc, const QString& pdf) {
    // The seam has to be in place before the preview's buttons are pressed, because it takes the
    // place of the setup dialog and names the PDF file.
    report::installPrinterSeam(std::make_shared<pdftest::PdfChoosingPrinter>(pdf));
    TVornPreview* p = ShowReportPreview(std::move(doc));
    ASSERT_NE(p, nullptr);
    // The setup comes first and leaves the PDF file on the printer; the print that follows writes
    // to it.
    p->ToolButton10->click();
    p->ToolButton11->click();
    // The preview is owned here and is deleted before the seam is removed.
    delete p;
    // The printer choice outlives the preview. Forgetting it keeps the next document from being
    // printed into this one's file.
    report::forgetPrinterChoice();
    report::installPrinterSeam(nullptr);
}

}  // namespace

TEST_F(PrintoutTable, PageImagesForTheRecord) {
    const QString out = qEnvironmentVariable("KORVEXS_SHOTS_DIR");
    // Skipped before anything is seeded, so a normal run neither writes files nor needs pdftoppm.
    if (out.isEmpty()) GTEST_SKIP() << "KORVEXS_SHOTS_DIR not set";
    seed(kLong);
    QDir().mkpath(out);
    // Prints one document through the preview, then turns its first page into a PNG at 110 dots
    // per inch. With -singlefile the image is called name.png with no page number added. execute()
    // waits for the tool to finish, and its exit code is not checked.
    auto shoot = [&](const char* name, Doc doc) {
        const QString pdf = QDir(out).filePath(QString::fromLatin1(name) + ".pdf");
        printThroughPreview(std::move(doc), pdf);
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                                                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                      QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                                      QDir(out).filePath(QString::fromLatin1(name))});
    };

    // the customer account list: seven-digit amounts and a total of 1641975.41
    const double due[] = {1234567.89, 345678.12, 61729.40};
    // The numbers run from XS2403210001 to XS2403210003, the counter being padded to two digits.
    // The parameter :a fills both the due and the paid amount, so nothing is owed on any of them.
    for (int i = 0; i < 3; ++i)
        conn().exec(QStringLiteral("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],"
                                   "[欠款金额],[优惠金额],[经办人],[操作员],[业务类型],[单据类型],[备注]) "
                                   "values(:n,'2024-03-21','已审核',:c,'主仓库',:a,:a,0,0,'张三','超级用户','销售出货','销售出货','')"),
                    {{"n", QStringLiteral("XS24032100%1").arg(i + 1, 2, 10, QLatin1Char('0'))}, {"c", kLong.name}, {"a", due[i]}});
    // The stored columns are renamed to the ones a customer list shows, such as 应付金额 to 应收金额.
    // Sorting by document number keeps the three rows in the order they were inserted.
    db::Dataset docs(&conn(), QStringLiteral("select [开单日期],[客户名称],[单据号],[业务类型] as [销售类型],[应付金额] as [应收金额],"
                                             "[实付金额] as [实收金额],[欠款金额],[优惠金额],[经办人],[操作员] "
                                             "from [单据汇总] order by [单据号]"));
    docs.open();
    shoot("h8-account-list",
          RenderCustomerDocumentList(QStringLiteral("客户帐务"), QStringLiteral("统计日期：2024-03-01 至 2024-03-31"),
                                     {QStringLiteral("开单日期"), QStringLiteral("客户名称"), QStringLiteral("单据号"),
                                      QStringLiteral("销售类型")},
                                     docs));

    // a purchase receipt of 60 lines with 13-digit codes
    QStringList selects;
    for (int i = 1; i <= 60; ++i)
        selects << QStringLiteral("select '69012345%1' as [商品编号], '不锈钢保温杯%2号' as [商品名称], '个' as [单位], "
                                  "'XK-500ML' as [规格型号], '银色' as [颜色], 1234.56 as [单价], %2 as [数量], %3 as [总金额]")
                       .arg(10000 + i).arg(i).arg(1234.56 * i, 0, 'f', 2);
    db::Dataset lines(&conn(), selects.join(QStringLiteral(" union all ")));
    lines.open();
    TradePrintout receipt = trade(TradePrintout::Kind::PurchaseReceipt, kLong);
    // The PDF holds the whole receipt; the image made from it shows the first page.
    shoot("h8-receipt-60-lines", RenderTradeDocument(receipt, lines));

    // the 58 mm roll receipt
    db::Dataset roll(&conn(), QStringLiteral(
        "select '保温杯' as [商品名称], 1 as [数量], 1234.56 as [总金额] union all "
        "select '6901234567890不锈钢餐具套装' as [商品名称], 1.275 as [数量], 1248.75 as [总金额] union all "
        "select '纸巾' as [商品名称], 1000 as [数量], 1000 as [总金额]"));
    roll.open();
    // The total is passed as text and has to agree with the rows: 1234.56 + 1248.75 + 1000 is
    // 3483.31. The second product name runs a 13-digit code into its text, which shows how a long
    // name breaks on the narrow roll.
    shoot("h8-roll-receipt",
          RenderRetailReceipt({kLong.name, QStringLiteral("3483.31"), QStringLiteral("24-03-21 10:15"),
                               QStringLiteral("张三"), QStringLiteral("LS2403210001"), kLong.name},
                              roll));
}
