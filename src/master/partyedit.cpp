/*
 * Runs the party edit windows from preparation to save. An opener calls PrepareNew or
 * PrepareExisting, which fill the fields and set IsNew and EditRecordId; 确定 then checks the input,
 * writes the row and its extras in one transaction, refreshes the list and closes. Derived windows
 * register their fields with addField and join in through the hooks. The supplier and customer
 * windows use those hooks for the opening amount, which goes into the party row and into an
 * opening document.
 */
#include "master/partyedit.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "data/tradedoc.h"
#include "db/dataset.h"
#include "db/error.h"
#include "master/partyfields.h"
#include "master/partypicker.h"
#include "ui/currencyedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

PartyEditForm::PartyEditForm(Setup setup, QWidget* parent) : QDialog(parent), setup_(std::move(setup)) {
    setWindowTitle(setup_.title);
    grid_ = new QGridLayout;
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    ui::on(BitBtn1, &QPushButton::clicked, this, &PartyEditForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &PartyEditForm::BitBtn2Click);
}

void PartyEditForm::addField(QWidget* control, const QString& caption, const QString& column, const QString& param) {
    auto* label = new QLabel(caption, this);
    const int row = grid_->rowCount();
    grid_->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignTop);
    grid_->addWidget(control, row, 1);
    fields_.push_back({control, column, param});
    // Later code uses name_ without a null check, so a window must add a QLineEdit, and the name
    // has to be the first.
    if (!name_) name_ = qobject_cast<QLineEdit*>(control);
}

void PartyEditForm::finishLayout() {
    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid_);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    dialogs::fixDialogFrame(*this);
    // The buttons were made first; the fields come first in the tab order, so Enter after the last
    // field reaches "确定" and not an empty name.
    QWidget* last = previousInFocusChain();
    // The focus chain is a ring, so the widget before the dialog is the last one in it. Linking
    // that one to 确定 moves both buttons behind the fields, which is why this runs after the fields
    // exist.
    if (last && last != BitBtn2) {
        QWidget::setTabOrder(last, BitBtn1);
        QWidget::setTabOrder(BitBtn1, BitBtn2);
    }
    auto* enter = ui::EnterAsTab::install(this);
    // Memos are exempted so that Enter can still start a new line in them.
    for (const Field& f : fields_)
        if (qobject_cast<QPlainTextEdit*>(f.control)) enter->exempt(f.control);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

// Values are trimmed here, so a name of blanks counts as empty and saved texts carry no outer
// spaces. Controls of other types read as empty.
QString PartyEditForm::textOf(const QWidget* control) {
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text().trimmed();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(control)) return m->toPlainText().trimmed();
    return {};
}

void PartyEditForm::setTextOf(QWidget* control, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(control)) e->setText(text);
    if (auto* m = qobject_cast<QPlainTextEdit*>(control)) m->setPlainText(text);
}

void PartyEditForm::PrepareNew() {
    for (const Field& f : fields_) setTextOf(f.control, {});
    name_->setEnabled(true);
    IsNew = 1;
    EditRecordId = 0;
    // A null row tells the hook that the party is new.
    prepareExtras(nullptr);
    focusFirstField();
}

void PartyEditForm::focusFirstField() {
    for (const Field& f : fields_)
        if (f.control->isEnabled()) {
            f.control->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void PartyEditForm::PrepareExisting(const db::Dataset& row) {
    for (const Field& f : fields_) setTextOf(f.control, row.field(f.column).toString());
    EditRecordId = row.field(QStringLiteral("编号")).toLongLong();
    // Disabled before focusFirstField runs, so the focus skips the name and lands on the next
    // field.
    name_->setEnabled(false);
    IsNew = 0;
    prepareExtras(&row);
    focusFirstField();
}

// Uses the shared ADODS_list dataset, so it is closed before the new SQL is set and again once the
// answer is known.
bool PartyEditForm::nameTaken(const QString& name) const {
    auto& q = korvexsDMForm().ADODS_list;
    q.close();
    q.setSql(setup_.lookupSql);
    q.param(setup_.lookupParam, name).open();
    const bool taken = !q.isEmpty();
    q.close();
    return taken;
}

void PartyEditForm::reopenList() {
    db::Dataset& list = setup_.listDataset();
    list.close();
    list.open();
    if (setup_.applyListLayout) setup_.applyListLayout();
}

void PartyEditForm::BitBtn1Click() {
    const QString name = textOf(name_);
    if (name.isEmpty()) {
        ui::error(setup_.emptyNameText);
        name_->setFocus();
        return;
    }
    try {
        // Checked for a new row alone, since the name field is disabled during a change.
        if (IsNew == 1 && nameTaken(name)) {
            ui::error(setup_.duplicateNameText);
            name_->setFocus();
            return;
        }
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    if (!checkExtras()) return;

    db::Params params;
    // Each field is bound under its own parameter name, so the order of fields_ need not follow
    // the SQL.
    for (const Field& f : fields_) params.emplace_back(f.param, textOf(f.control));
    qint64 id = EditRecordId;
    try {
        auto& c = korvexsDMForm().mainADOC;
        db::Transaction t(c);
        if (IsNew == 1) {
            bindInsertExtras(params);
            c.exec(setup_.insertSql, params);
            // Read before writeExtras, whose own inserts could change the last id.
            id = c.lastInsertId();
        } else {
            params.emplace_back(QStringLiteral("bh"), EditRecordId);
            c.exec(setup_.updateSql, params);
        }
        writeExtras(c, name);
        t.commit();
    } catch (const db::Error& e) {
        // Nothing of the save is written; the window stays open with what was typed.
        ui::error(e.text());
        return;
    }
    // The row is already committed here, so a failed refresh is reported but the window still
    // closes. Staying open would invite a second save of the same new party.
    try {
        reopenList();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
    afterSave(name, id);
    accept();
}

void PartyEditForm::BitBtn2Click() { reject(); }

// ---- suppliers and customers

TradingPartyEditForm::TradingPartyEditForm(Setup setup, Opening opening, Party party, QWidget* parent)
    : PartyEditForm(std::move(setup), parent), opening_(std::move(opening)), party_(std::move(party)) {
    Edit1 = party::lineEdit(this, "Edit1");
    Edit2 = party::lineEdit(this, "Edit2");
    Edit3 = party::lineEdit(this, "Edit3");
    Edit4 = party::lineEdit(this, "Edit4");
    Memo1 = party::memo(this, "Memo1");
    // Added first, so that it becomes the name field.
    addField(Edit1, party_.nameCaption, nameColumn(), party_.nameParam);
    addField(Edit2, QStringLiteral("联 系 人："), QStringLiteral("联系人"), QStringLiteral("lxr"));
    addField(Edit3, QStringLiteral("联系电话："), QStringLiteral("联系电话"), QStringLiteral("lxdh"));
    addField(Edit4, QStringLiteral("联系地址："), QStringLiteral("联系地址"), QStringLiteral("lxdz"));
    addField(Memo1, QStringLiteral("备    注："), QStringLiteral("备注"), QStringLiteral("bz"));
    // The opening amount is not registered with addField, so the loops over the fields neither
    // clear nor bind it; the hooks below do that. finishLayout follows because it needs the
    // complete focus chain.
    addOpeningRow();
    finishLayout();
}

void TradingPartyEditForm::addOpeningRow() {
    OpeningLabel = new QLabel(opening_.caption, this);
    OpeningLabel->setObjectName(QStringLiteral("OpeningLabel"));
    CurrencyEdit1 = new ui::CurrencyEdit(this);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    OpeningNote = new QLabel(opening_.note, this);
    OpeningNote->setObjectName(QStringLiteral("OpeningNote"));
    // Taken once, before the row grows the grid, so the note lands directly under the amount.
    const int row = fieldGrid()->rowCount();
    fieldGrid()->addWidget(OpeningLabel, row, 0, Qt::AlignRight);
    fieldGrid()->addWidget(CurrencyEdit1, row, 1);
    fieldGrid()->addWidget(OpeningNote, row + 1, 1);
}

void TradingPartyEditForm::prepareExtras(const db::Dataset* row) {
    // A new party shows its opening amount at 0. An existing one carries its balance in the hidden field
    // for the record only: the save never writes it back, postings own the balance.
    const bool isNew = row == nullptr;
    const QString balance = opening_.customer ? QStringLiteral("我方应收金额") : QStringLiteral("我方应付金额");
    CurrencyEdit1->setValue(isNew ? 0.0 : row->field(balance).toDouble());
    OpeningLabel->setVisible(isNew);
    CurrencyEdit1->setVisible(isNew);
    OpeningNote->setVisible(isNew);
    // The window is fitted again because the opening row takes no space while hidden.
    adjustSize();
}

bool TradingPartyEditForm::checkExtras() {
    if (IsNew != 1) return true;
    double v = 0;
    if (!CurrencyEdit1->read(&v)) {
        ui::error(opening_.badAmountText);
        CurrencyEdit1->setFocus();
        return false;
    }
    // The caption without its colon serves as the field's name: 期初应付： becomes 期初应付.
    return ui::checkNumber(CurrencyEdit1, QString(opening_.caption).remove(QChar(u'：')), v);
}

// Rounds to two decimals by way of text, so the party row and the opening document get the same
// amount. An input of 0.004 becomes 0.
double TradingPartyEditForm::openingAmount() const {
    double v = 0;
    CurrencyEdit1->read(&v);
    return FormatFixed(v, 2).toDouble();
}

void TradingPartyEditForm::bindInsertExtras(db::Params& params) const {
    params.emplace_back(opening_.param, openingAmount());
}

void TradingPartyEditForm::writeExtras(db::Connection& c, const QString& name) {
    const double amount = openingAmount();
    // The exact comparison with 0 works because the amount is already rounded. No document is
    // written for a change or a zero opening.
    if (IsNew != 1 || amount == 0) return;
    TradeHeader h = makeTradeHeader(opening_.customer ? TradeKind::OpeningReceivable : TradeKind::OpeningPayable);
    h.date = dateText(QDate::currentDate());
    h.state = kStateAudited;
    h.party = name;
    h.due = amount;
    h.paid = 0;
    // Nothing is paid or discounted yet, so the whole amount is debt: an opening of 500 gives due
    // 500, paid 0, debt 500.
    h.debt = amount;
    h.discount = 0;
    h.operatorName = app::currentOperator();
    // Runs on the save's own connection and transaction, so a db::Error here also undoes the party
    // row.
    SaveTradeDocument(c, h, {});
}

void TradingPartyEditForm::afterSave(const QString& name, qint64 /*id*/) {
    // Code 3 passes 2 and the name to the picker; code 1, from the list window, passes nothing.
    if (PartyEditCallerCode >= 2) party_.picker().HandBackAndClose(PartyEditCallerCode - 1, name);
}
