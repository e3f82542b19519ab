/*
 * Lays out the payment slip once in the form's constructor and fills its labels for each print.
 * The constructor and Fill are tied together by label names, QRLabel2 to QRLabel15, so a number
 * changed in one must change in the other. PrintPaymentSlip goes through RenderPaymentSlip, which
 * fills the form and renders it, and then shows the result in the preview.
 */
#include "accounts/wffkreport.h"

#include <QDate>

#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "purchasing/capitals.h"
#include "ui/forms.h"

using namespace report;

namespace {

// Filled by position in the order name, phone, address, so the fields can't be reordered without
// changing firm and party.
struct Details {
    QString name, phone, address;
};

// The query has no condition, so the firm's table is expected to hold one row; without a row the
// firm's labels stay blank.
Details firm(db::Connection& c) {
    const auto row = c.readRow(QStringLiteral("select [用户名称],[联系电话],[联系地址] from [用户信息]"));
    if (!row) return {};
    return {(*row)[0].toString(), (*row)[1].toString(), (*row)[2].toString()};
}

Details party(db::Connection& c, bool customer, const QString& name) {
    const QString sql = customer ? QStringLiteral("select [联系电话],[联系地址] from [客户] where [客户名称]=:mc")
                                 : QStringLiteral("select [联系电话],[联系地址] from [供货商] where [供货商名称]=:mc");
    const auto row = c.readRow(sql, {{"mc", name}});
    // A party no longer in its table still prints under its name, with phone and address blank.
    if (!row) return {name, {}, {}};
    return {name, (*row)[0].toString(), (*row)[1].toString()};
}

// One block of the table: the vertical heading and three ruled rows; `first` names its value labels.
void addBlock(Band& band, double x, double top, const QString& heading, int first) {
    band.addCell({}, {x, top, 8, 18}, heading).setWordWrap();
    const QString rows[3] = {QStringLiteral("全称"), QStringLiteral("联系电话"), QStringLiteral("联系地址")};
    for (int i = 0; i < 3; ++i) {
        band.addCell({}, {x + 8, top + 6 * i, 18, 6}, rows[i]);
        band.addCell(QStringLiteral("QRLabel%1").arg(first + i), {x + 26, top + 6 * i, 69, 6})
            .setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Turns 2024-03-05 into 2024年03月05日; text that doesn't parse as such a date is printed unchanged.
QString chineseDate(const QString& date) {
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy年MM月dd日")) : date;
}

}  // namespace

TwffkreportForm::TwffkreportForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("付款单"));
    QuickRep1.setTitle(QStringLiteral("付款单"));
    QuickRep1.setPaper(Paper::custom(210, 90).setMargins(10, 10, 10, 10));
    QuickRep1.setDefaultFont(Font{QStringLiteral("宋体"), 9});
    const double w = QuickRep1.paper().contentWidthMm();   // 190 mm

    // The paper is 90 mm high with 10 mm margins, which leaves 70 mm; a band higher than that
    // would no longer fit on the slip.
    Band& b = QuickRep1.title().setHeight(68);
    b.addLabel(QStringLiteral("QRLabel1"), {0, 0, w, 9}, QStringLiteral("付  款  单"))
        .setFont(Font{QStringLiteral("华文中宋"), 18, true})
        .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    b.addLabel(QStringLiteral("QRLabel2"), {0, 11, 95, 5});
    b.addLabel(QStringLiteral("QRLabel3"), {95, 11, 95, 5}).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The last argument numbers the value labels: 4 gives QRLabel4 to 6 for the payer, 7 gives
    // QRLabel7 to 9 for the payee.
    addBlock(b, 0, 17, QStringLiteral("付\n款\n人"), 4);
    addBlock(b, 95, 17, QStringLiteral("收\n款\n人"), 7);
    b.addCell({}, {0, 35, 8, 10}, QStringLiteral("金\n额")).setWordWrap();
    b.addCell({}, {8, 35, 18, 10}, QStringLiteral("人民币\n(大写)")).setWordWrap();
    b.addCell(QStringLiteral("QRLabel10"), {26, 35, 89, 10}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b.addCell({}, {115, 35, 20, 10}, QStringLiteral("付款金额"));
    b.addCell(QStringLiteral("QRLabel11"), {135, 35, 55, 10}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b.addCell({}, {0, 45, 26, 6}, QStringLiteral("付款方式："));
    b.addCell(QStringLiteral("QRLabel12"), {26, 45, 69, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b.addCell({}, {95, 45, 26, 6}, QStringLiteral("附加说明："));
    b.addCell(QStringLiteral("QRLabel13"), {121, 45, 69, 6}).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b.addLabel({}, {0, 53, 16, 5}, QStringLiteral("经办人："));
    b.addLabel(QStringLiteral("QRLabel14"), {16, 53, 60, 5});
    b.addLabel({}, {120, 53, 16, 5}, QStringLiteral("操作员："));
    b.addLabel(QStringLiteral("QRLabel15"), {136, 53, 54, 5});
}

void TwffkreportForm::Fill(const PaymentSlip& slip) {
    auto& c = korvexsDMForm().mainADOC;
    const bool customer = slip.paymentSide == 2;
    const Details us = firm(c);
    const Details them = party(c, customer, slip.party);
    // Money flows the other way on side 2: the customer is the payer and the firm the payee. For a
    // supplier the firm pays.
    const Details& payer = customer ? them : us;
    const Details& payee = customer ? us : them;
    auto set = [this](int n, const QString& text) { QuickRep1.label(QStringLiteral("QRLabel%1").arg(n)).setText(text); };
    set(2, QStringLiteral("开票日期：") + chineseDate(slip.date));
    set(3, QStringLiteral("单号：") + slip.number + QStringLiteral("    "));
    set(4, payer.name);
    set(5, payer.phone);
    set(6, payer.address);
    set(7, payee.name);
    set(8, payee.phone);
    set(9, payee.address);
    set(10, MoneyToCapitals(0, slip.amount));
    set(11, FormatFixed(slip.amount, 2));
    set(12, slip.method.trimmed());
    set(13, slip.remark.trimmed());
    set(14, slip.handler.trimmed());
    set(15, slip.operatorName);
}

// Fill has to come before render, since the form is fetched through forms::get and may still carry
// the labels of an earlier slip.
std::shared_ptr<const report::Document> RenderPaymentSlip(const PaymentSlip& slip) {
    auto& form = forms::get<TwffkreportForm>();
    form.Fill(slip);
    return form.QuickRep1.render();
}

TVornPreview* PrintPaymentSlip(const PaymentSlip& slip) { return ShowReportPreview(RenderPaymentSlip(slip)); }
