/*
 * Shows two reference lists, goods to buy in and goods to return, on twin tabs where lines can be
 * added, changed, deleted and printed. One loop builds both tabs, and their buttons hand a line
 * mode, 1 for purchases and 2 for returns, to shared handlers. referenceList() turns that mode
 * into the dataset and its texts. The datasets live in korvexsDMForm(): OpenLists reads both
 * before the window is shown, and both ways out close them.
 */
#include "stockquery/jthck.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "db/error.h"
#include "stockquery/jthckreport.h"
#include "stockquery/jthckxgsp.h"
#include "stockquery/jthckzjsp.h"
#include "ui/typingfocus.h"
#include "ui/datagrid.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

// Any mode other than 2 gives the purchase list. The rows member refers to the data module's own
// dataset, so callers may keep that reference after the returned struct is gone.
ReferenceList referenceList(int lineMode) {
    auto& dm = korvexsDMForm();
    if (lineMode == 2) return {dm.ADODS_thck, QStringLiteral("退货参考"), QStringLiteral("参考退货数量"), QStringLiteral("退货")};
    return {dm.ADODS_jhck, QStringLiteral("进货参考"), QStringLiteral("参考进货数量"), QStringLiteral("进货")};
}

TjthckForm::TjthckForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jthckForm"));
    setWindowTitle(QStringLiteral("进/退货参考（此功能为您整理打印出一份进退货的商品列表，以便您参考）"));
    setFixedSize(804, 526);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    TabSheet1 = ui::named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = ui::named(new QWidget(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("进货参考"));
    PageControl1->addTab(TabSheet2, QStringLiteral("退货参考"));
    const char* const captions[] = {"查询添加", "修改数量", "删除商品", "打印", "退出"};
    for (int mode = 1; mode <= 2; ++mode) {
        QWidget* tab = mode == 1 ? TabSheet1 : TabSheet2;
        ui::DataGrid* grid = ui::named(new ui::DataGrid(tab), mode == 1 ? "DBGrid1" : "DBGrid2");
        grid->setRowSelect(true);
        grid->setReadOnly(true);
        grid->setTitlesCentred(true);
        (mode == 1 ? DBGrid1 : DBGrid2) = grid;
        std::vector<QWidget*> bar;
        for (int i = 0; i < 5; ++i) {
            // Buttons are numbered from 1 across both tabs, 1 to 5 for purchases and 6 to 10 for
            // returns. Mode 2 with i = 2 gives 5 + 2 + 1 = 8, the delete button of the returns
            // tab. The connections below rely on the same sum.
            const int n = (mode - 1) * 5 + i + 1;
            SpeedButton[n] = ui::namedButton(QString::fromUtf8(captions[i]), QStringLiteral("SpeedButton%1").arg(n), tab,
                                             ui::kNoAutoDefault);
            bar.push_back(SpeedButton[n]);
        }
        auto* l = new QVBoxLayout(tab);
        l->addLayout(ui::buttonRow({bar[0], bar[1], bar[2], bar[3], bar[4], ui::stretch}));
        l->addWidget(grid, 1);
        // mode is captured by value, because the loop variable is gone by the time a button is
        // clicked.
        ui::on(SpeedButton[(mode - 1) * 5 + 1], &QPushButton::clicked, this, [this, mode] { AddClick(mode); });
        ui::on(SpeedButton[(mode - 1) * 5 + 2], &QPushButton::clicked, this, [this, mode] { ChangeClick(mode); });
        ui::on(grid, &ui::DataGrid::cellDoubleClicked, this, [this, mode](int, int) { ChangeClick(mode); });
        ui::on(SpeedButton[(mode - 1) * 5 + 3], &QPushButton::clicked, this, [this, mode] { DeleteClick(mode); });
        ui::on(SpeedButton[(mode - 1) * 5 + 4], &QPushButton::clicked, this, [this, mode] { PrintClick(mode); });
        ui::on(SpeedButton[(mode - 1) * 5 + 5], &QPushButton::clicked, this, &TjthckForm::ExitClick);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    ui::ExitGuard::install(this, [this] { ExitClick(); });
}

void TjthckForm::SetUpGrid(int lineMode) {
    ui::DataGrid* grid = lineMode == 1 ? DBGrid1 : DBGrid2;
    grid->setDataset(&referenceList(lineMode).rows);
    grid->setColumnHidden(0);
    // The eight widths apply to columns 1 to 8, column 0 being hidden.
    ui::setColumnWidths(grid, {80, 120, 70, 80, 70, 120, 100, 100}, 1);
}

// Closing first makes open() read the rows again. A database error is not handled here but passes
// to the caller, as OpenLists expects.
void TjthckForm::ReopenList(int lineMode) {
    db::Dataset& rows = referenceList(lineMode).rows;
    rows.close();
    rows.open();
    SetUpGrid(lineMode);
}

void TjthckForm::OpenLists(int tab) {
    try {
        // Both lists are read whichever tab was asked for, since switching tabs later loads
        // nothing.
        ReopenList(1);
        ReopenList(2);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // Tabs count from 0 while line modes count from 1, so tab 1 is the list of mode 2. Any other
    // value opens the purchase tab.
    PageControl1->setCurrentIndex(tab == 1 ? 1 : 0);
    ui::showModal(this);
}

void TjthckForm::AddClick(int lineMode) {
    if (lineMode == 1) forms::get<TjhckzjspForm>().OpenPicker();
    else forms::get<TthckzjspForm>().OpenPicker();
}

void TjthckForm::ChangeClick(int lineMode) {
    const ReferenceList list = referenceList(lineMode);
    const db::Dataset& rows = list.rows;
    if (!rows.isOpen() || rows.isEmpty()) return;
    // The remark comes from the product table, not from the list. If the product is no longer
    // there, the dialog does not open.
    const auto product = korvexsDMForm().mainADOC.readRow("select [备注] from [商品信息] where [商品编号]=:spbh",
                                                          {{QStringLiteral("spbh"), rows.fieldText(QStringLiteral("商品编号"))}});
    if (!product) return;
    auto& d = forms::get<TjthckxgspForm>();
    d.Label11->setText(rows.fieldText(QStringLiteral("商品编号")));
    d.Label12->setText(rows.fieldText(QStringLiteral("商品名称")));
    d.Label13->setText(rows.fieldText(QStringLiteral("规格型号")));
    d.Label14->setText(rows.fieldText(QStringLiteral("单位")));
    d.Label15->setText(rows.fieldText(QStringLiteral("当前库存数量")));
    d.Label16->setText(rows.fieldText(QStringLiteral("颜色")));
    d.Label17->setText(rows.fieldText(QStringLiteral("供货商")));
    // The quantity field has a different name in each list, so it is read through the name
    // referenceList() supplies, which also serves as the label below.
    d.Edit1->setText(rows.fieldText(list.quantity));
    d.Label18->setText((*product)[0].toString());
    d.LineMode = lineMode;
    // The line is already in the list, so the dialog is told that it is not a new one.
    d.IsNew = false;
    d.Label9->setText(list.quantity + QStringLiteral("："));
    d.setWindowTitle(QStringLiteral("修改数量"));
    ui::openOn(d.Edit1);
    ui::showModal(&d);
}

void TjthckForm::DeleteClick(int lineMode) {
    db::Dataset& rows = referenceList(lineMode).rows;
    // Checked before the question is asked, so the user is never asked to confirm deleting a row
    // that does not exist.
    if (!rows.isOpen() || rows.isEmpty()) return;
    if (!ui::confirm(QStringLiteral("是否要删除该商品信息？"))) return;
    rows.remove();
}

void TjthckForm::PrintClick(int lineMode) {
    const db::Dataset& rows = referenceList(lineMode).rows;
    // An open list without rows is still printed; only a closed one is refused.
    if (!rows.isOpen()) return;
    PrintReferenceList(lineMode, rows);
}

void TjthckForm::CloseDatasets() {
    referenceList(1).rows.close();
    referenceList(2).rows.close();
}

void TjthckForm::ExitClick() {
    CloseDatasets();
    accept();
}

// Esc and the close box arrive here and not in ExitClick, so the datasets are closed in both.
void TjthckForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

void OpenReferenceLists(int tab) { forms::get<TjthckForm>().OpenLists(tab); }
