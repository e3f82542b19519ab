/*
 * Builds a modal query dialog from a setup and turns its widgets into search terms. RunFind()
 * resets the inputs, waits for the dialog to end and calls Terms() only after acceptance. In the
 * warehouse and salesperson lists the first entry means no restriction and comes back as empty
 * text.
 */
#include "statistics/salespersonfind.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/docwindow.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

SalespersonFindForm::SalespersonFindForm(const SalespersonFindSetup& setup, QWidget* parent)
    : QDialog(parent), setup_(setup) {
    setWindowTitle(QStringLiteral("查询"));
    // A default-constructed QSize is invalid, so a setup without a size leaves the dialog to its
    // layout.
    if (setup_.size.isValid()) setFixedSize(setup_.size);
    Edit1 = ui::named(new QLineEdit(this), "Edit1");
    SpeedButton9 = ui::namedButton(QStringLiteral("…"), QStringLiteral("SpeedButton9"), this, ui::kNoAutoDefault);
    SpeedButton9->setFocusPolicy(Qt::NoFocus);
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    ComboBox2 = ui::named(new QComboBox(this), "ComboBox2");
    ComboBox3 = ui::named(new QComboBox(this), "ComboBox3");
    ComboBox3->addItems(setup_.types);
    BitBtn1 = ui::namedButton(setup_.okCaption, QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* form = new QFormLayout;
    auto* party = new QHBoxLayout;
    party->addWidget(Edit1, 1);
    party->addWidget(SpeedButton9);
    form->addRow(setup_.partyCaption, party);
    form->addRow(setup_.warehouseCaption, ComboBox1);
    form->addRow(setup_.personCaption, ComboBox2);
    form->addRow(setup_.typeCaption, ComboBox3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));

    ui::on(SpeedButton9, &QPushButton::clicked, this, &SalespersonFindForm::SpeedButton9Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, [this] { accept(); });
    ui::on(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { reject(); });
}

std::optional<SalespersonFindTerms> SalespersonFindForm::RunFind() {
    FillWarehouseChoices(ComboBox1);
    // Inserted after the fill so that it holds index 0: Terms() recognises "no restriction" by
    // position, not by text.
    ComboBox1->insertItem(0, QStringLiteral("所有仓库"));
    ComboBox1->setCurrentIndex(0);
    // This fill brings its own first entry, so none is inserted here.
    FillSalespersonChoices(ComboBox2);
    ComboBox3->setCurrentIndex(0);
    Edit1->clear();
    // Cancelling gives nullopt, which differs from accepted terms that are all empty.
    if (ui::showModal(this) != QDialog::Accepted) return std::nullopt;
    return Terms();
}

SalespersonFindTerms SalespersonFindForm::Terms() const {
    SalespersonFindTerms t;
    t.party = Edit1->text().trimmed();
    if (ComboBox1->currentIndex() > 0) t.warehouse = ComboBox1->currentText();
    if (ComboBox2->currentIndex() > 0) t.person = ComboBox2->currentText();
    // The type is the position in setup_.types, so their order carries meaning; an empty list has
    // index -1 and counts as 0.
    t.type = ComboBox3->currentIndex() < 0 ? 0 : ComboBox3->currentIndex();
    return t;
}

void SalespersonFindForm::SpeedButton9Click() {
    // Calling an empty std::function would throw.
    if (setup_.openPartyPicker) setup_.openPartyPicker();
}
