/*
 * Shows and edits one contract for either side, supplier or customer. FollowList empties the
 * fields and loads the list's current row if there is one; Entry reads the fields back and Store
 * writes them. IsNew and ShownId carry the state between these steps: they decide whether Store
 * inserts a contract or updates the one last loaded. The window that owns the panel connects its
 * buttons and checks the entry before storing.
 */
#include "relations/contractpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "ui/layouthelpers.h"
#include "ui/windowparts.h"

ContractPanel::ContractPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ContractPanel"));
    Label1 = ui::named(new QLabel(QStringLiteral("合同内容"), this), "Label1");
    Memo1 = ui::named(new QPlainTextEdit(this), "Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Edit1 = ui::named(new QLineEdit(this), "Edit1");
    PartyLabel = ui::named(new QLabel(this), "PartyLabel");
    Edit2 = ui::named(new QLineEdit(this), "Edit2");
    SpeedButton6 = ui::namedButton(QStringLiteral("…"), QStringLiteral("SpeedButton6"), this, ui::kFlat);
    SpeedButton6->setFixedWidth(24);
    // The picker button starts hidden; an owner that offers a party picker shows it and connects
    // it.
    SpeedButton6->hide();
    Label4 = ui::named(new QLabel(QStringLiteral("经 办 人："), this), "Label4");
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    BitBtn1 = ui::namedButton(QStringLiteral("保存"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("合同名称："), this), 0, 0);
    fields->addWidget(Edit1, 0, 1, 1, 2);
    fields->addWidget(PartyLabel, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(SpeedButton6, 1, 2);
    fields->addWidget(Label4, 2, 0);
    fields->addWidget(ComboBox1, 2, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label1);
    layout->addWidget(Memo1, 1);
    layout->addLayout(fields);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn1}));
}

void ContractPanel::Empty(bool withParty) {
    Memo1->clear();
    Edit1->clear();
    if (withParty) Edit2->clear();
    // Index -1 leaves no handler chosen, so Entry returns an empty handler until the user picks
    // one.
    ComboBox1->setCurrentIndex(-1);
    IsNew = 1;
}

void ContractPanel::Load(const RelationsSide& side, const db::Dataset& list) {
    const qint64 id = list.field(QStringLiteral("编号")).toLongLong();
    // The list supplies only the key 编号; the field contents are read afresh from the side's table.
    if (const auto k = relationbook::ReadContract(korvexsDMForm().mainADOC, side, id)) {
        Memo1->setPlainText(k->content);
        Edit1->setText(k->name);
        // The choices must be filled before this. A handler not among them gives index -1, which
        // leaves the box without a choice.
        ComboBox1->setCurrentIndex(ComboBox1->findText(k->handler));
        if (loadsParty_) Edit2->setText(k->party);
    }
    ShownId = id;
    IsNew = 0;
}

void ContractPanel::FollowList(const RelationsSide& side, const db::Dataset& list, bool withParty) {
    // Emptying first means that with a closed or empty list nothing of the former contract remains
    // and IsNew stays 1, so a save then inserts.
    Empty(withParty);
    if (list.isOpen() && !list.isEmpty()) Load(side, list);
}

relationbook::Contract ContractPanel::Entry() const {
    return {Edit1->text().trimmed(), ComboBox1->currentText().trimmed(), Edit2->text().trimmed(),
            Memo1->toPlainText().trimmed()};
}

void ContractPanel::Store(const RelationsSide& side, const QString& party) {
    auto k = Entry();
    // The party comes from the caller and replaces whatever Entry read from the party field.
    k.party = party;
    auto& c = korvexsDMForm().mainADOC;
    if (IsNew == 1)
        ShownId = relationbook::InsertContract(c, side, k);
    else
        relationbook::UpdateContract(c, side, ShownId, k);
}
