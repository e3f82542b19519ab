/*
 * Shows the named sale prices held by ADOQ_spsj, lets the current row be changed and can hand its
 * price to the product edit window. The query is opened before Open() is called, and this window
 * closes it. 修改 copies the row into TspsjxgForm, which writes back to the same query, and 确定
 * passes the price on in mode 1 alone.
 */
#include "master/spsjlb.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "master/spsjxg.h"
#include "master/spxxszs.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

db::Dataset& spsj() { return korvexsDMForm().ADOQ_spsj; }

// Guards the handlers that read the current row; a closed query and one without rows both count as
// no row.
bool hasRows() { return spsj().isOpen() && !spsj().isEmpty(); }

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromLatin1(name), parent, ui::kNoAutoDefault | ui::kFlat);
}

}  // namespace

TspsjlbForm::TspsjlbForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spsjlbForm"));
    setWindowTitle(QStringLiteral("商品售价列表"));
    SpeedButton1 = button(this, "SpeedButton1", QStringLiteral("修改"));
    SpeedButton2 = button(this, "SpeedButton2", QStringLiteral("确定"));
    SpeedButton3 = button(this, "SpeedButton3", QStringLiteral("退出"));
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    DBGrid1->setReadOnly(true);
    DBGrid1->setTitlesCentred(true);
    DBGrid1->setDataset(&spsj());

    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) tools->addWidget(b);
    tools->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(DBGrid1, 1);
    resize(300, 240);

    ui::on(SpeedButton1, &QPushButton::clicked, this, &TspsjlbForm::SpeedButton1Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TspsjlbForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &TspsjlbForm::SpeedButton3Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton2Click(); });
}

void TspsjlbForm::Open(int priceListMode) {
    DBGrid1->clearColumnLayout();
    DBGrid1->setColumnHidden(QStringLiteral("编号"));
    DBGrid1->setColumnWidth(QStringLiteral("售价列表"), 120);
    DBGrid1->setColumnWidth(QStringLiteral("售价"), 120);
    // Set before the modal call, since SpeedButton2Click reads it while the list is showing.
    PriceListMode = priceListMode;
    ui::showModal(this);
}

void TspsjlbForm::SpeedButton1Click() {
    if (!hasRows()) return;
    auto& dialog = forms::get<TspsjxgForm>();
    dialog.Edit1->setText(spsj().fieldText(QStringLiteral("售价列表")));
    dialog.CurrencyEdit1->setValue(spsj().field(QStringLiteral("售价")).toDouble());
    ui::showModal(&dialog);
}

void TspsjlbForm::SpeedButton2Click() {
    if (!hasRows()) return;
    // The price is taken before accept(), because accept() ends in done(), which closes the query.
    if (PriceListMode == 1)
        forms::get<TspxxszsForm>().CurrencyEdit2->setValue(spsj().field(QStringLiteral("售价")).toDouble());
    accept();
}

void TspsjlbForm::SpeedButton3Click() { reject(); }

// accept() and reject() both end here, and so does Esc, so closing the query needs no other place.
void TspsjlbForm::done(int result) {
    spsj().close();
    QDialog::done(result);
}
