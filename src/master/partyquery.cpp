/*
 * Turns four typed texts into one filter on a list's dataset. Field i searches column i;
 * confirming builds the filter, replaces the list's old one and accepts, while cancelling leaves
 * the dataset untouched. The dataset is fetched through the callback at confirmation, not at
 * construction.
 */
#include "master/partyquery.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/dataset.h"
#include "ui/enterastab.h"
#include "ui/layouthelpers.h"
#include "ui/slotguard.h"

db::Filter PartyQueryFilter(const QStringList& columns, const QStringList& texts) {
    db::Filter all;
    // Stops at the shorter list, so surplus columns or texts are ignored. Columns {A, B} with
    // texts {" x ", ""} give the single term that A contains "x".
    for (int i = 0; i < columns.size() && i < texts.size(); ++i) {
        const QString text = texts[i].trimmed();
        if (!text.isEmpty()) all = all && db::contains(columns[i], text);
    }
    return all;
}

PartyQueryForm::PartyQueryForm(const QString& title, QStringList columns, std::function<db::Dataset&()> list,
                               QWidget* parent)
    : QDialog(parent), columns_(std::move(columns)), list_(std::move(list)) {
    setWindowTitle(title);
    auto* grid = new QGridLayout;
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
    for (int i = 0; i < 4; ++i) {
        // value(i) yields an empty string past the end, so with fewer than four columns the label
        // is a bare colon and PartyQueryFilter ignores that field.
        auto* label = new QLabel(columns_.value(i) + QStringLiteral("："), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        label->setBuddy(edit);
        grid->addWidget(label, i, 0, Qt::AlignRight);
        grid->addWidget(edit, i, 1);
        *labels[i] = label;
        *edits[i] = edit;
    }
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    ui::on(BitBtn1, &QPushButton::clicked, this, &PartyQueryForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &PartyQueryForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
}

void PartyQueryForm::ClearFields() {
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->clear();
}

void PartyQueryForm::BitBtn1Click() {
    db::Dataset& ds = list_();
    ds.clearFilter();
    // Four blank fields give a filter without terms, so confirming an empty form shows the whole
    // list.
    ds.setFilter(PartyQueryFilter(columns_, {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()}));
    accept();
}

void PartyQueryForm::BitBtn2Click() { reject(); }
