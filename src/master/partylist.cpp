/*
 * Keeps a modal list window running over one dataset, which the Setup reaches through a callback.
 * OpenList rereads the dataset, lays out the grid and blocks in showModal; while it blocks, the
 * toolbar handlers change, filter or print that same dataset. Subclasses supply the edit, query
 * and report windows and may veto a deletion. The exit button and reject both pass through Leave,
 * so the filter and the open dataset do not outlast the window.
 */
#include "master/partylist.h"

#include <QDateTime>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/vornpreview.h"
#include "db/dataset.h"
#include "db/error.h"
#include "master/partyquery.h"
#include "master/partyreport.h"
#include "ui/datagrid.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

PartyListForm::PartyListForm(Setup setup, QWidget* parent) : QDialog(parent), setup_(std::move(setup)) {
    setWindowTitle(setup_.title);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct {
        QToolButton** button;
        const char* name;
        const char* caption;
        void (PartyListForm::*handler)();
    } buttons[] = {
        {&SpeedButton1, "SpeedButton1", "增加", &PartyListForm::SpeedButton1Click},
        {&SpeedButton2, "SpeedButton2", "修改", &PartyListForm::SpeedButton2Click},
        {&SpeedButton3, "SpeedButton3", "删除", &PartyListForm::SpeedButton3Click},
        {&SpeedButton4, "SpeedButton4", "查找", &PartyListForm::SpeedButton4Click},
        {&SpeedButton5, "SpeedButton5", "全部", &PartyListForm::SpeedButton5Click},
        {&SpeedButton6, "SpeedButton6", "打印", &PartyListForm::SpeedButton6Click},
        {&SpeedButton7, "SpeedButton7", "退出", &PartyListForm::SpeedButton7Click},
    };
    // b.button points at a member pointer, so the assignment at the end of each pass is what fills
    // SpeedButton1 to SpeedButton7.
    for (const auto& b : buttons) {
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setText(QString::fromUtf8(b.caption));
        ToolBar1->addWidget(button);
        ui::on(button, &QToolButton::clicked, this, b.handler);
        *b.button = button;
    }

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { DBGrid1DblClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(DBGrid1, 1);
    resize(760, 460);
}

db::Dataset& PartyListForm::dataset() const { return setup_.dataset(); }

// Both tests are needed: a closed dataset has no rows to ask about, and an open one may be empty.
// The change and delete handlers return silently when this is false.
bool PartyListForm::hasCurrentRow() const {
    const db::Dataset& ds = dataset();
    return ds.isOpen() && !ds.isEmpty();
}

void PartyListForm::ApplyGridLayout() {
    db::Dataset& ds = dataset();
    // Binding is skipped when the grid already shows this dataset, so a repeated call only renews
    // the layout.
    if (DBGrid1->dataset() != &ds) DBGrid1->setDataset(&ds);
    DBGrid1->setTitlesCentred(true);
    DBGrid1->setColumnHidden(0);
    // Column 0 is the hidden key, so widths start one further on: widths {80, 120} give column 1
    // 80 and column 2 120.
    for (int i = 0; i < int(setup_.widths.size()); ++i) DBGrid1->setColumnWidth(i + 1, setup_.widths[i]);
    // These positions count from column 0, unlike the index into widths. Hiding comes last, so a
    // column that also has a width still ends up hidden.
    for (int position : setup_.hiddenColumns) DBGrid1->setColumnHidden(position);
}

void PartyListForm::OpenList() {
    try {
        db::Dataset& ds = dataset();
        // Closing first makes open() read the table again. If either call throws, the grid is left
        // alone and the window is not shown.
        ds.close();
        ds.open();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    ApplyGridLayout();
    ui::showModal(this);
}

void PartyListForm::SpeedButton1Click() { OpenEditForNew(); }

void PartyListForm::SpeedButton2Click() {
    if (!hasCurrentRow()) return;
    OpenEditForCurrent();
}

void PartyListForm::DBGrid1DblClick() { SpeedButton2Click(); }

void PartyListForm::SpeedButton3Click() {
    if (!hasCurrentRow()) return;
    db::Dataset& ds = dataset();
    const QString name = ds.fieldText(setup_.nameColumn).trimmed();
    // The emptiness test comes first because a row with a blank name would otherwise equal an
    // empty reservedName and be refused.
    if (!setup_.reservedName.isEmpty() && name == setup_.reservedName) {
        ui::warn(setup_.reservedRefusal);
        return;
    }
    try {
        // The veto is asked before the confirmation, so the operator is not questioned about a row
        // that has to stay. It sits inside the try because an override may read the database and
        // throw.
        const QString refusal = DeletionRefusal();
        if (!refusal.isEmpty()) {
            ui::warn(refusal);
            return;
        }
        if (!ui::confirm(setup_.deleteQuestion)) return;
        ds.remove();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void PartyListForm::SpeedButton4Click() {
    PartyQueryForm& query = queryWindow();
    // Old search texts are emptied, but the list's filter is not: cancelling the query keeps the
    // rows shown before.
    query.ClearFields();
    ui::showModal(&query);
}

void PartyListForm::SpeedButton5Click() { dataset().clearFilter(); }

void PartyListForm::SpeedButton6Click() {
    db::Dataset& ds = dataset();
    if (!ds.isOpen()) return;
    PartyReportForm& rep = reportWindow();
    rep.QuickRep1.label(PartyReportForm::kPrintTimeLabel)
        .setText(QStringLiteral("打印时间：") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                 QStringLiteral("    "));
    // The label exists only on reports built with a record count, so hasRecordCount() must be
    // asked before label() looks it up.
    if (setup_.countOnPrintout && rep.hasRecordCount())
        rep.QuickRep1.label(PartyReportForm::kRecordCountLabel)
            .setText(QStringLiteral("记录数：") + QString::number(ds.recordCount()));
    rep.QuickRep1.setDataset(ds);
    try {
        ShowReportPreview(rep.QuickRep1.render());
    } catch (const std::exception& e) {
        ui::error(QString::fromStdString(e.what()));
    }
    // Reached after a failed preview too, since the handler above does not return; the report
    // drops its rows either way.
    rep.QuickRep1.clearRows();
}

void PartyListForm::SpeedButton7Click() {
    // accept() does not go through reject(), so the cleanup has to be called here as well.
    Leave();
    accept();
}

void PartyListForm::reject() {
    Leave();
    QDialog::reject();
}

void PartyListForm::Leave() {
    db::Dataset& ds = dataset();
    ds.clearFilter();
    ds.close();
}
