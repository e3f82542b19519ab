/*
 * Runs the contract window: a supplier tab and a customer tab over two shared datasets, with one
 * ContractPanel beside them for the contract under the cursor. side() turns the shown tab into the
 * RelationsSide that the handlers work on. Changes of tab, row or search filter end in
 * FollowShownList, which reloads the panel from the shown list. OpenContracts opens both datasets
 * before the window is shown, and both ways out close them again through CloseLists.
 */
#include "relations/htgl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "relations/contractpanel.h"
#include "relations/htglcx.h"
#include "ui/datagrid.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

ui::DataGrid* contractGrid(QWidget* parent, const char* name) {
    ui::DataGrid* g = ui::documentGrid(parent, name);
    g->setColumnHidden(0);
    ui::setColumnWidths(g, {100, 70, 120, 70}, 1);
    return g;
}

// Guards the handlers that need a current row; a closed list counts as having none.
bool hasRows(const db::Dataset& list) { return list.isOpen() && !list.isEmpty(); }

}  // namespace

ThtglForm::ThtglForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("htglForm"));
    setWindowTitle(QStringLiteral("合同管理"));
    setFixedSize(760, 480);

    ToolBar1 = ui::named(new QToolBar(this), "ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // One row for each tool button; the loop below creates the button, connects its handler and
    // stores the pointer in the member whose address is given.
    const struct {
        QToolButton** button;
        const char* name;
        const char* caption;
        void (ThtglForm::*handler)();
    } buttons[] = {
        {&SpeedButton1, "SpeedButton1", "增加", &ThtglForm::SpeedButton1Click},
        {&SpeedButton2, "SpeedButton2", "修改", &ThtglForm::SpeedButton2Click},
        {&SpeedButton3, "SpeedButton3", "删除", &ThtglForm::SpeedButton3Click},
        {&SpeedButton4, "SpeedButton4", "查找", &ThtglForm::SpeedButton4Click},
        {&SpeedButton5, "SpeedButton5", "退出", &ThtglForm::SpeedButton5Click},
    };
    for (const auto& b : buttons) {
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setText(QString::fromUtf8(b.caption));
        button->setAutoRaise(true);
        ToolBar1->addWidget(button);
        ui::on(button, &QToolButton::clicked, this, b.handler);
        *b.button = button;
    }

    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    auto* t1 = new QWidget(PageControl1);
    DBGrid1 = contractGrid(t1, "DBGrid1");
    (new QVBoxLayout(t1))->addWidget(DBGrid1);
    PageControl1->addTab(t1, QStringLiteral("供货商"));
    auto* t2 = new QWidget(PageControl1);
    DBGrid2 = contractGrid(t2, "DBGrid2");
    (new QVBoxLayout(t2))->addWidget(DBGrid2);
    PageControl1->addTab(t2, QStringLiteral("客户"));

    Panel = new ContractPanel(this);
    // This window shows contracts of many parties, so loading one must fill in its party too, and
    // a new one needs the picker.
    Panel->setLoadsParty(true);
    Panel->SpeedButton6->show();

    auto* body = new QHBoxLayout;
    body->addWidget(PageControl1, 3);
    body->addWidget(Panel, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addLayout(body, 1);

    ui::on(PageControl1, &QTabWidget::currentChanged, this, &ThtglForm::PageControl1Change);
    // The panel follows the contract under the cursor, by mouse or keyboard.
    for (ui::DataGrid* g : {DBGrid1, DBGrid2}) {
        // A click on the row that is already current does not change the row, so clicks are
        // followed as well as moves. If both signals arrive, the panel is just loaded twice with
        // the same contract.
        ui::on(g, &ui::DataGrid::cellClicked, this, &ThtglForm::GridRowChanged);
        ui::on(g, &ui::DataGrid::currentRowChanged, this, &ThtglForm::GridRowChanged);
    }
    ui::on(Panel->SpeedButton6, &QPushButton::clicked, this, &ThtglForm::SpeedButton6Click);
    ui::on(Panel->BitBtn1, &QPushButton::clicked, this, &ThtglForm::BitBtn1Click);
    ui::ExitGuard::install(this, [this] { SpeedButton5Click(); });
}

const RelationsSide& ThtglForm::side() const {
    // Index 1 is the customer tab; any other index counts as supplier, so the tabs must keep the
    // order in which the constructor adds them.
    return PageControl1->currentIndex() == 1 ? RelationsSide::Customer() : RelationsSide::Supplier();
}

void ThtglForm::OpenContracts() {
    // The handler choices come first, because loading a contract selects its handler by looking it
    // up among them.
    FillEmployeeChoices(Panel->ComboBox1);
    Panel->Empty(true);
    Panel->PartyLabel->setText(RelationsSide::Supplier().contractPartyCaption);
    {
        // Without the blocker, going back from tab 1 to tab 0 would run PageControl1Change and
        // load the panel before the lists below are reopened.
        const QSignalBlocker quiet(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    for (const RelationsSide* s : {&RelationsSide::Supplier(), &RelationsSide::Customer()}) {
        auto& list = s->allContracts();
        list.close();
        // Each opening of the window starts with all contracts; a search filter lasts only until
        // then.
        list.clearFilter();
        list.open();
    }
    DBGrid1->setDataset(&RelationsSide::Supplier().allContracts());
    DBGrid2->setDataset(&RelationsSide::Customer().allContracts());
    FollowShownList();
    ui::showModal(this);
}

// The party is emptied along with the rest, and text typed but not saved is lost whenever the
// panel follows the list.
void ThtglForm::FollowShownList() { Panel->FollowList(side(), side().allContracts(), true); }

void ThtglForm::PageControl1Change() {
    Panel->PartyLabel->setText(side().contractPartyCaption);
    FollowShownList();
}

void ThtglForm::GridRowChanged() { FollowShownList(); }

void ThtglForm::SpeedButton6Click() { side().openPicker(side().contractPickerCode); }

void ThtglForm::SpeedButton1Click() {
    // Empty sets IsNew to 1, so the next save inserts. The list cursor stays where it is, and
    // moving it drops the new entry.
    Panel->Empty(true);
    Panel->Memo1->setFocus();
}

void ThtglForm::SpeedButton2Click() {
    const auto& list = side().allContracts();
    if (!hasRows(list)) return;
    // Loading again returns the panel to the stored contract with IsNew 0, even when 增加 was
    // pressed just before, so the next save updates that contract.
    Panel->Load(side(), list);
    Panel->Memo1->setFocus();
}

void ThtglForm::SpeedButton3Click() {
    auto& list = side().allContracts();
    if (!hasRows(list)) return;
    if (!ui::confirm(QStringLiteral("是否要删除该合同信息？"))) return;
    try {
        relationbook::DeleteContract(korvexsDMForm().mainADOC, side(), list.field(QStringLiteral("编号")).toLongLong());
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
    // The list is refreshed after a failed delete too, so grid and panel show what is stored at
    // that point.
    list.refresh();
    FollowShownList();
}

// The search dialog gets the shown side's number and sets its filter on that side's list, then
// calls SearchApplied.
void ThtglForm::SpeedButton4Click() { forms::get<ThtglcxForm>().OpenSearch(side().partySide); }

void ThtglForm::SearchApplied() { FollowShownList(); }

void ThtglForm::BitBtn1Click() {
    // Name, party and handler are checked in that order; the first one empty stops the save, with
    // the message tied to its field. The contract text may be empty.
    const RelationsSide& s = side();
    const auto k = Panel->Entry();
    if (k.name.isEmpty()) {
        ui::refuse(Panel->Edit1, QStringLiteral("合同名称不能为空！"));
        return;
    }
    if (k.party.isEmpty()) {
        ui::refuse(Panel->Edit2, s.contractPartyEmpty);
        return;
    }
    if (k.handler.isEmpty()) {
        ui::refuse(Panel->ComboBox1, QStringLiteral("经办人不能为空！"));
        return;
    }
    try {
        Panel->Store(s, k.party);
    } catch (const db::Error& e) {
        ui::error(e.text());
        // After a failed save the list is not reloaded, because following it would wipe what the
        // user typed.
        return;
    }
    auto& list = s.allContracts();
    list.close();
    list.open();   // the filter stays
    // The panel shows whichever row is current after reopening. A contract saved with values
    // outside the active filter does not appear in the list.
    FollowShownList();
    ui::warn(QStringLiteral("合同保存成功！"));
}

void ThtglForm::CloseLists() {
    for (const RelationsSide* s : {&RelationsSide::Supplier(), &RelationsSide::Customer()}) {
        // Both lists are handled whichever tab is shown, since OpenContracts opened both.
        s->allContracts().clearFilter();
        s->allContracts().close();
    }
}

void ThtglForm::SpeedButton5Click() {
    // accept() does not pass through reject(), so the lists have to be closed here as well.
    CloseLists();
    accept();
}

void ThtglForm::reject() {
    // Closes the lists when the dialog is dismissed instead of left by the 退出 button.
    ui::guarded([this] { CloseLists(); });
    QDialog::reject();
}

void OpenHtgl() { forms::get<ThtglForm>().OpenContracts(); }
