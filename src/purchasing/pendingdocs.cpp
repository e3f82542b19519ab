/*
 * Changes, deletes and audits documents that are still 待审核. Each write runs in one transaction
 * covering the lines and the header, and a line change passes its difference through moveAmounts
 * so that the header amounts follow. When a delete or line edit fails, the datasets are read again
 * to match the tables. The audit dialog copies the current row in OpenAudit, settles due against
 * paid in BitBtn1Click, and only then lets AuditPendingDocument change the state and post.
 */
#include "purchasing/pendingdocs.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogtexts.h"
#include "data/money.h"
#include "data/numbering.h"
#include "db/error.h"
#include "db/filter.h"
#include "purchasing/additems.h"
#include "ui/currencyedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

// Paid 30 with delta -10 gives 20, and with delta -50 gives 0 instead of -20. The clamp is not
// remembered: adding 50 afterwards gives 50, not the former 30.
double PaidAfterLineChange(double paid, double delta) { return std::max(0.0, MoneyAdd(paid, delta)); }

void FilterPendingList(db::Dataset& pending, const QString& text, const PendingFields& f) {
    // The old filter goes first, so blank text needs no branch of its own. Only the party column
    // differs between the lists; the other two names are fixed.
    pending.clearFilter();
    const QString t = text.trimmed();
    if (!t.isEmpty())
        pending.setFilter(db::contains(QStringLiteral("单据号"), t) || db::contains(f.party, t) ||
                          db::contains(QStringLiteral("经办人"), t));
}

bool DeletePendingDocument(db::Connection& c, db::Dataset& pending) {
    if (!pending.isOpen() || pending.isEmpty()) return false;
    if (!ui::confirm(kConfirmDeletePending)) return false;
    try {
        db::Transaction t(c);
        // The lines go first, while the header row is still current and can supply the number.
        c.execute(QStringLiteral("delete from [单据明细] where [单据号]=:djh"),
                  {{"djh", pending.fieldText(QStringLiteral("单据号"))}});
        pending.remove();
        t.commit();
    } catch (const db::Error& e) {
        // The transaction object is already destroyed when the handler runs, so the list is read
        // as the tables stand after the failed attempt.
        pending.refresh();
        ui::error(e.text());
        return false;
    }
    return true;
}

namespace {

// Both header amounts moved by `delta` in the pending row's edit buffer; the caller posts.
void moveAmounts(db::Dataset& pending, const PendingFields& f, double delta) {
    // Works on whatever row is current, so the caller must stand on the right document and must
    // post or cancel afterwards. Only paid is held at 0: due 100 and paid 30 with delta -50 become
    // 50 and 0.
    pending.edit();
    pending.setField(f.due, MoneyAdd(pending.field(f.due).toDouble(), delta));
    pending.setField(f.paid, PaidAfterLineChange(pending.field(f.paid).toDouble(), delta));
}

}  // namespace

bool RemovePendingLine(db::Connection& c, db::Dataset& lines, db::Dataset& pending, const PendingFields& f) {
    if (!lines.isOpen() || lines.isEmpty() || !pending.isOpen() || pending.isEmpty()) return false;
    if (!ui::confirm(kDeleteLineQuestion)) return false;
    // Taken before the removal, after which the dataset no longer stands on this line.
    const double amount = lines.field(QStringLiteral("总金额")).toDouble();
    try {
        db::Transaction t(c);
        // Negated because the line leaves: removing a line of 40 turns due 100 into 60.
        moveAmounts(pending, f, -amount);
        pending.post();
        lines.remove();
        t.commit();
    } catch (const db::Error& e) {
        pending.cancel();   // a refused post leaves the row in edit with the lowered amounts
        pending.refresh();
        lines.refresh();
        ui::error(e.text());
        return false;
    }
    return true;
}

void StorePendingLine(db::Connection& c, db::Dataset& line, db::Dataset& pending, const PendingFields& f,
                      const LineDialog::Values& v, bool withRate, double oldAmount) {
    // Without a current line or document nothing is written and no error is raised.
    if (!line.isOpen() || line.isEmpty() || !pending.isOpen() || pending.isEmpty()) return;
    try {
        db::Transaction t(c);
        line.edit();
        line.setField(QStringLiteral("单价"), v.price);
        if (withRate) line.setField(QStringLiteral("折扣率"), v.rate);
        line.setField(QStringLiteral("数量"), v.quantity);
        line.setField(QStringLiteral("总金额"), v.amount);
        line.post();
        // Only the difference moves the header: a line going from 80 to 100 raises due 500 to 520,
        // and one going from 80 to 60 lowers it to 480.
        moveAmounts(pending, f, MoneySub(v.amount, oldAmount));
        pending.post();
        t.commit();
    } catch (const db::Error&) {
        line.cancel();   // a refused post leaves the row in edit with the new values
        pending.cancel();
        // Both edits are cancelled before either refresh, whichever post failed, because the rows
        // may hold values that the tables do not.
        line.refresh();
        pending.refresh();
        // Rethrown once the rows are restored; unlike RemovePendingLine, this function shows no
        // message itself.
        throw;
    }
}

void AuditPendingDocument(db::Connection& c, TradeKind kind, const QString& number, double paid, double debt,
                          double discount, const QString& day) {
    db::Transaction t(c);
    // The state test sits in the update itself, so checking and changing are one step. A document
    // already audited or deleted elsewhere matches no row and gives 0.
    const int changed = c.execute(QStringLiteral("update [单据汇总] set [状态]='已审核',[实付金额]=:sfje,[欠款金额]=:qkje,"
                                                 "[优惠金额]=:yhje where [单据号]=:djh and [状态]='待审核'"),
                                  {{"sfje", paid}, {"qkje", debt}, {"yhje", discount}, {"djh", number}});
    if (changed != 1) throw db::Error(QStringLiteral("单据“%1”已不是待审核的单据，不能审核！").arg(number));
    // Read after the update and inside the same transaction, so posting works from the amounts
    // just stored. Throwing here or while posting skips the commit.
    const TradeHeader h = ReadTradeHeader(c, number);
    PostTradeDocument(c, kind, h, ReadTradeLines(c, number), day);
    t.commit();
}

// ---- the audit dialog

namespace {

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = ui::named(new QLabel(parent), name);
    l->setMinimumWidth(200);
    return l;
}

}  // namespace

PendingAuditDialog::PendingAuditDialog(PendingAuditSetup setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)) {
    setObjectName(QString::fromUtf8(setup_.objectName));
    setWindowTitle(QStringLiteral("单据审核确认"));

    GroupBox1 = ui::named(new QGroupBox(QStringLiteral("待审核单据信息"), this), "GroupBox1");
    Label11 = valueLabel(GroupBox1, "Label11");
    Label12 = valueLabel(GroupBox1, "Label12");
    Label13 = valueLabel(GroupBox1, "Label13");
    Label14 = valueLabel(GroupBox1, "Label14");
    Label15 = valueLabel(GroupBox1, "Label15");
    Label16 = valueLabel(GroupBox1, "Label16");
    Label17 = valueLabel(GroupBox1, "Label17");
    Label18 = valueLabel(GroupBox1, "Label18");
    Label19 = valueLabel(GroupBox1, "Label19");
    CurrencyEdit1 = ui::named(new ui::CurrencyEdit(GroupBox1, 2), "CurrencyEdit1");
    ui::markNotNegative(CurrencyEdit1);
    auto* grid = new QGridLayout(GroupBox1);
    // The order here is the order on screen. The party and both amount captions come from the
    // setup, which lets one layout serve purchases and sales.
    const std::pair<QString, QWidget*> rows[] = {
        {QStringLiteral("单据编号："), Label11}, {setup_.partyCaption, Label12},
        {QStringLiteral("开单日期："), Label13}, {QStringLiteral("仓库名称："), Label14},
        {QStringLiteral("经 办 人："), Label15}, {QStringLiteral("操 作 员："), Label16},
        {QStringLiteral("原始单号："), Label17}, {QStringLiteral("备    注："), Label18},
        {setup_.dueCaption, Label19},            {setup_.paidCaption, CurrencyEdit1}};
    for (const auto& [caption, control] : rows) ui::addFieldRow(grid, caption, control);

    BitBtn1 = ui::namedButton(QStringLiteral("审核通过"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    auto* buttons = ui::okCancelRow(BitBtn1, BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);

    ui::on(BitBtn1, &QPushButton::clicked, this, &PendingAuditDialog::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &PendingAuditDialog::BitBtn2Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

void PendingAuditDialog::OpenAudit() {
    // The setup names the list by a pointer to member, so it must be set before this call; the
    // data module supplies the object.
    auto& pending = korvexsDMForm().*setup_.pending;
    if (!pending.isOpen() || pending.isEmpty()) return;
    const PendingFields& f = setup_.fields;
    Label11->setText(pending.fieldText(QStringLiteral("单据号")));
    Label12->setText(pending.fieldText(f.party));
    // Ten characters are the length of a yyyy-MM-dd date, so a time behind it is dropped.
    Label13->setText(pending.fieldText(QStringLiteral("开单日期")).left(10));
    Label14->setText(pending.fieldText(QStringLiteral("仓库名称")));
    Label15->setText(pending.fieldText(QStringLiteral("经办人")));
    Label16->setText(pending.fieldText(QStringLiteral("操作员")));
    Label17->setText(pending.fieldText(QStringLiteral("原始单号")));
    Label18->setText(pending.fieldText(QStringLiteral("备注")));
    // Kept as a number for BitBtn1Click, since the label's text also carries the unit.
    due_ = pending.field(f.due).toDouble();
    Label19->setText(FormatGeneral(due_) + u"元");
    CurrencyEdit1->setValue(pending.field(f.paid).toDouble());
    ui::showModal(this);
}

void PendingAuditDialog::BitBtn1Click() {
    const QString caption = setup_.fields.paid;
    double paid = 0;
    // Text that is no number is refused first, because the sign check below needs a value in paid.
    if (!CurrencyEdit1->read(&paid)) {
        ui::refuse(CurrencyEdit1, QStringLiteral("%1“%2”不正确！").arg(caption, CurrencyEdit1->text()));
        return;
    }
    if (!ui::checkNumber(CurrencyEdit1, caption, paid, ui::NumberSign::NotNegative)) return;
    double debt = 0, discount = 0;
    if (dialogs::amountsDiffer(due_, paid)) {
        // Due 100 and paid 80 leave 20, which becomes debt on kDebt and discount on the other
        // answers except kClosed. Equal amounts skip the question and leave both at 0.
        const int answer = dialogs::askDifference(*setup_.difference, due_, paid);
        if (answer == dialogs::kClosed) return;
        (answer == dialogs::kDebt ? debt : discount) = MoneySub(due_, paid);
    }
    try {
        // The number comes from the label, so the document shown is the one audited even if the
        // list's current row has moved.
        AuditPendingDocument(korvexsDMForm().mainADOC, setup_.kind, Label11->text(), paid, debt, discount,
                             dateText(QDate::currentDate()));
    } catch (const db::Error& e) {
        ui::error(e.text());
        // The refusal may mean the document is no longer pending, so the list is read again; the
        // dialog itself stays open.
        reopenList();
        return;
    }
    reopenList();
    ui::warn(QStringLiteral("单据审核完成！"));
    accept();
}

void PendingAuditDialog::BitBtn2Click() { reject(); }
