/*
 * Lays out the A4 loan note once in the constructor and later puts one loan's values into it.
 * PrintLoanNote calls RenderLoanNote, which takes the form from forms::get, fills it, binds the
 * line dataset and renders the pages for the preview. The layout and Fill are tied together by
 * item names alone, so a name changed on one side must be changed on the other. Fill also points
 * the quantity column and its sum at the column the caller names, which lets one layout print two
 * kinds of line table.
 */
#include "loans/khjhreport.h"

#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "data/posting.h"
#include "ui/forms.h"

using namespace report;

namespace {

// Each entry serves as the column's heading and as the field name read from the bound dataset, so
// the lines must have columns with exactly these names.
const char* const kTextColumns[] = {"商品编号", "商品名称", "单位", "规格型号", "颜色"};
// Column widths in mm, the last for the quantity. They add up to 189 (28 + 60 + 16 + 35 + 20 +
// 30), the full content width; widening one column means narrowing another.
const double kWidths[] = {28, 60, 16, 35, 20, 30};

}  // namespace

TkhjhreportForm::TkhjhreportForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("客户借货单"));
    QuickRep1.setTitle(QStringLiteral("客户借货单"));
    QuickRep1.setPaper(Paper::a4().setMargins(10.5, 10, 10.5, 10));
    QuickRep1.setDefaultFont(Font{QStringLiteral("宋体"), 9});
    const double w = QuickRep1.paper().contentWidthMm();   // 189 mm

    Band& title = QuickRep1.title().setHeight(32);
    title.addLabel(QStringLiteral("QRLabel1"), {0, 0, w, 9}, QStringLiteral("客户借货单"))
        .setFont(Font{QStringLiteral("华文中宋"), 16, true})
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    title.addLabel({}, {135, 2, 20, 5}, QStringLiteral("单    号："));
    title.addLabel(QStringLiteral("QRLabel23"), {155, 2, 34, 5});
    title.addLabel({}, {0, 9, 18, 5}, QStringLiteral("仓库名称："));
    title.addLabel(QStringLiteral("QRLabel24"), {18, 9, 60, 5});
    title.addLabel({}, {135, 9, 18, 5}, QStringLiteral("开单日期："));
    title.addLabel(QStringLiteral("QRLabel26"), {153, 9, 36, 5});
    // the customer block: a tall side cell "借货" over "单位" and two ruled rows
    title.addCell({}, {0, 16, 14, 6}, QStringLiteral("借货")).setFrame(LeftSide | TopSide | RightSide);
    // The cell above is drawn without a bottom side and this one without a top side, so the pair
    // looks like one 12 mm high cell.
    title.addCell({}, {0, 22, 14, 6}, QStringLiteral("单位")).setFrame(LeftSide | BottomSide | RightSide);
    title.addCell({}, {14, 16, 18, 6}, QStringLiteral("客户名称"));
    title.addCell(QStringLiteral("QRLabel27"), {32, 16, 80, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title.addCell({}, {112, 16, 18, 6}, QStringLiteral("联 系 人"));
    title.addCell(QStringLiteral("QRLabel28"), {130, 16, w - 130, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title.addCell({}, {14, 22, 18, 6}, QStringLiteral("联系地址"));
    title.addCell(QStringLiteral("QRLabel29"), {32, 22, 80, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title.addCell({}, {112, 22, 18, 6}, QStringLiteral("联系电话"));
    title.addCell(QStringLiteral("QRLabel30"), {130, 22, w - 130, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Band& head = QuickRep1.columnHeader().setHeight(6);
    Band& detail = QuickRep1.detail().setHeight(6);
    double x = 0;
    for (int i = 0; i < 6; ++i) {
        // The sixth column starts as 数量. Fill may bind it to another field, but the printed
        // heading stays 数量.
        const QString column = i < 5 ? QString::fromUtf8(kTextColumns[i]) : QStringLiteral("数量");
        head.addCell({}, {x, 0, kWidths[i], 6}, column);
        // The names run from QRDBText1 to QRDBText6, and Fill looks up the last one to change its
        // field.
        Item& f = detail.addField(QStringLiteral("QRDBText%1").arg(i + 1), {x, 0, kWidths[i], 6}, column)
                      .setFrame(AllSides);
        f.setAlignment((i == 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (i == 1) f.setWordWrap();
        x += kWidths[i];
    }

    Band& sum = QuickRep1.summary().setHeight(20);
    // Dashes for the four text columns between the total's caption and the sum. They use widths 1
    // to 4, so x goes from 28 to 159 and the sum takes the last 30 mm, right under the quantities.
    const char* const dashes[] = {"-------------------", "----", "--------", "----"};
    sum.addCell({}, {0, 0, kWidths[0], 6}, QStringLiteral("汇总合计"));
    x = kWidths[0];
    for (int i = 0; i < 4; ++i) {
        sum.addCell({}, {x, 0, kWidths[i + 1], 6}, QString::fromUtf8(dashes[i]));
        x += kWidths[i + 1];
    }
    // This expression holds until Fill replaces it with the sum of the loan's own quantity column.
    sum.addExpression(QStringLiteral("QRExpr1"), {x, 0, kWidths[5], 6}, QStringLiteral("sum([数量])"))
        .setFrame(AllSides)
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sum.addCell({}, {0, 6, 14, 6}, QStringLiteral("备    注"));
    sum.addCell(QStringLiteral("QRLabel40"), {14, 6, w - 14, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sum.addLabel({}, {0, 14, 15, 5}, QStringLiteral("经办人："));
    sum.addLabel(QStringLiteral("QRLabel25"), {15, 14, 50, 5});
    sum.addLabel({}, {120, 14, 15, 5}, QStringLiteral("操作员："));
    sum.addLabel(QStringLiteral("QRLabel33"), {135, 14, 54, 5});
}

// Overwrites every value caption, blank ones included, so nothing of a loan printed earlier
// remains on the form.
void TkhjhreportForm::Fill(const LoanPrintout& p) {
    auto set = [this](const char* name, const QString& text) { QuickRep1.item(QString::fromUtf8(name)).setText(text); };
    QString contact, address, phone;
    // The customer name is passed as a parameter, so quotes in it do not disturb the SQL. With no
    // matching row the three texts stay empty and the note is still printed.
    if (const auto row = korvexsDMForm().mainADOC.readRow(QStringLiteral("select [联系人],[联系地址],[联系电话] from [客户] where [客户名称]=:khmc"),
                                          {{"khmc", p.customer}})) {
        contact = (*row)[0].toString();
        address = (*row)[1].toString();
        phone = (*row)[2].toString();
    }
    set("QRLabel23", p.number);
    set("QRLabel24", p.warehouse);
    set("QRLabel26", p.date);
    set("QRLabel27", p.customer);
    set("QRLabel28", contact);
    set("QRLabel29", address);
    set("QRLabel30", phone);
    set("QRLabel40", p.remark);
    set("QRLabel25", p.handler);
    set("QRLabel33", p.operatorName);
    // Set on every call, also for the default 数量, because the form may still be bound to the
    // column of the previous print. With 借出数量 the sum becomes sum([借出数量]); both must name the same
    // column or the total would not match the rows.
    QuickRep1.field(QStringLiteral("QRDBText6")).setField(p.quantityColumn);
    QuickRep1.expression(QStringLiteral("QRExpr1")).setExpression("sum([" + p.quantityColumn + "])");
}

// The values and the dataset must be in place before render, which builds the pages from them.
std::shared_ptr<const report::Document> RenderLoanNote(const LoanPrintout& p, const db::Dataset& lines) {
    auto& form = forms::get<TkhjhreportForm>();
    form.Fill(p);
    form.QuickRep1.setDataset(lines);
    return form.QuickRep1.render();
}

TVornPreview* PrintLoanNote(const LoanPrintout& p, const db::Dataset& lines) {
    return ShowReportPreview(RenderLoanNote(p, lines));
}
