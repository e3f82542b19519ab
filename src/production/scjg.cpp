#include "production/scjg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/commands.h"
#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "app/openers.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "data/workingtables.h"
#include "db/error.h"
#include "production/scd.h"
#include "production/scjgreport.h"
#include "production/scjgxgsp.h"
#include "production/scjgzjsp.h"
#include "purchasing/additems.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

const QString kConfirmSave =
    QStringLiteral("单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

db::Dataset& lines() { return korvexsDMForm().ADODS_tmpscd; }

}  // namespace

TscjgForm::TscjgForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("scjgForm"));
    setWindowTitle(QStringLiteral("生产加工"));
    resize(780, 540);
    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    TabSheet1 = ui::named(new QWidget(PageControl1), "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("产品生产单"));
    QWidget* tab = TabSheet1;

    auto* heading = new QLabel(QStringLiteral("生产加工"), tab);
    QFont big = heading->font();
    big.setPointSize(16);
    big.setBold(true);
    heading->setFont(big);
    ComboBox1 = ui::named(new QComboBox(tab), "ComboBox1");
    ComboBox1->setMinimumWidth(120);
    DateEdit1 = ui::named(new ui::DateEdit(tab), "DateEdit1");
    Label2 = ui::named(new QLabel(kNumberCaption, tab), "Label2");
    QFont red = Label2->font();
    red.setBold(true);
    Label2->setFont(red);
    Label2->setStyleSheet(QStringLiteral("color: red"));
    DBGrid1 = ui::documentGrid(tab, "DBGrid1");
    const std::pair<const char*, int> widths[] = {{"序号", 40},    {"产品编号", 80}, {"产品名称", 120},
                                                  {"单位", 60},    {"规格", 80},     {"生产数量", 70},
                                                  {"生产成本", 70}, {"产品总成本", 80}};
    for (const auto& [column, width] : widths) DBGrid1->setColumnWidth(QString::fromUtf8(column), width);
    DBGrid1->setColumnHidden(QStringLiteral("颜色"));
    ComboBox2 = ui::named(new QComboBox(tab), "ComboBox2");
    ComboBox2->setMinimumWidth(120);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), tab);
    BitBtn1 = button(tab, "BitBtn1", QStringLiteral("加工产品添加"));
    BitBtn2 = button(tab, "BitBtn2", QStringLiteral("新配料单添加"));
    SpeedButton8 = button(tab, "SpeedButton8", QStringLiteral("修改"));
    SpeedButton9 = button(tab, "SpeedButton9", QStringLiteral("删除"));
    SpeedButton10 = button(tab, "SpeedButton10", QStringLiteral("打印"));
    BitBtn3 = button(tab, "BitBtn3", QStringLiteral("保存"));
    BitBtn4 = button(tab, "BitBtn4", QStringLiteral("退出"));

    auto* head = new QGridLayout;
    head->addWidget(heading, 0, 0, 1, 4, Qt::AlignHCenter);
    head->addWidget(Label2, 1, 3, Qt::AlignRight);
    head->addWidget(new QLabel(QStringLiteral("收货仓库："), tab), 2, 0);
    head->addWidget(ComboBox1, 2, 1, Qt::AlignLeft);
    head->addWidget(new QLabel(QStringLiteral("开单日期："), tab), 2, 2);
    head->addWidget(DateEdit1, 2, 3);
    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("经办人："), tab), 0, 0);
    foot->addWidget(ComboBox2, 0, 1, Qt::AlignLeft);
    foot->addWidget(new QLabel(QStringLiteral("备    注："), tab), 1, 0);
    foot->addWidget(Edit1, 1, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(head);
    layout->addLayout(ui::buttonRow({BitBtn1, BitBtn2, ui::stretch, SpeedButton8, SpeedButton9, SpeedButton10}));
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(foot);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn3, BitBtn4}));
    (new QVBoxLayout(this))->addWidget(PageControl1);

    FollowDateWithNumber(DateEdit1, Label2, DocumentFamily::ProductionOrder);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TscjgForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TscjgForm::BitBtn2Click);
    ui::on(SpeedButton8, &QPushButton::clicked, this, &TscjgForm::SpeedButton8Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this] { SpeedButton8Click(); });
    ui::on(SpeedButton9, &QPushButton::clicked, this, &TscjgForm::SpeedButton9Click);
    ui::on(SpeedButton10, &QPushButton::clicked, this, &TscjgForm::SpeedButton10Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TscjgForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TscjgForm::BitBtn4Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { reject(); });
}

void TscjgForm::OpenWindow() {
    FillWarehouseChoices(ComboBox1);
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    FillEmployeeChoices(ComboBox2);
    ComboBox2->setCurrentIndex(-1);
    Edit1->clear();
    {
        const QSignalBlocker quiet(DateEdit1);
        DateEdit1->setDate(QDate::currentDate());
    }
    ShowNextNumber();
    ResetLines();
    PageControl1->setCurrentWidget(TabSheet1);
    ui::showModal(this);
}

void TscjgForm::ShowNextNumber() { ShowDocumentNumber(Label2, DocumentFamily::ProductionOrder, DateEdit1); }

void TscjgForm::ResetLines() {
    auto& dm = korvexsDMForm();
    dm.ADODS_tmpscd.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::ProductionLines);
    dm.ADODS_tmpscd.open();
    DBGrid1->setDataset(&dm.ADODS_tmpscd);
}

void TscjgForm::BitBtn1Click() { forms::get<TscjgzjspForm>().Open(kPickIntoWorkingLines); }

void TscjgForm::BitBtn2Click() { app::runOpener(cmd::kRecipe); }

void TscjgForm::SpeedButton8Click() {
    auto& l = lines();
    if (!l.isOpen() || l.isEmpty()) return;
    const QString product = l.fieldText(QStringLiteral("产品编号"));
    OpenProductionLine(product, ReadBillOfMaterials(product), l.field(QStringLiteral("生产数量")).toDouble(),
                       kProductionWorkingLine);
}

void TscjgForm::SpeedButton9Click() {
    auto& l = lines();
    try {
        DeleteWorkingLine(l);
    } catch (const db::Error& e) {
        l.refresh();
        ui::error(e.text());
    }
}

void TscjgForm::SpeedButton10Click() {
    auto& l = lines();
    if (!l.isOpen()) l.open();
    const ProductionPrintout p{NumberOfLabel(Label2), ComboBox2->currentText(), ComboBox1->currentText(),
                               DateEdit1->dateText(), app::currentOperator()};
    try {
        PrintProductionOrder(p, l);
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

bool TscjgForm::SaveOrder() {
    auto& dm = korvexsDMForm();
    const QString warehouse = ComboBox1->currentText().trimmed();
    const QString handler = ComboBox2->currentText().trimmed();
    if (warehouse.isEmpty()) return ui::refuse(ComboBox1, QStringLiteral("收货仓库不能为空！"));
    if (handler.isEmpty()) return ui::refuse(ComboBox2, QStringLiteral("经办人不能为空！"));
    const int state = dialogs::askDocumentState();
    if (state != dialogs::kAudited && state != dialogs::kPending) return false;
    const bool audited = state == dialogs::kAudited;
    if (audited && !ui::confirm(kConfirmSave)) return false;
    try {
        const ProductionHeader h{DateEdit1->dateText(), warehouse, handler, app::currentOperator(), Edit1->text(), audited};
        SaveProductionOrder(dm.mainADOC, h, ReadProductionLines(dm.mainADOC));
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    return true;
}

void TscjgForm::BitBtn3Click() {
    auto& l = lines();
    if (!l.isOpen() || l.isEmpty()) {
        ui::error(QStringLiteral("单据中没有业务发生不能保存！"));
        return;
    }
    if (!SaveOrder()) return;
    ShowNextNumber();
    Edit1->clear();
    ResetLines();
    ui::warn(QStringLiteral("数据保存成功！"));
}

void TscjgForm::BitBtn4Click() {
    auto& l = lines();
    if (!LeaveWithUnsavedLines(l.isOpen() && !l.isEmpty(), dialogs::kUnsavedProductionOrder,
                               [this] { return SaveOrder(); }))
        return;
    FormClose();
    accept();
}

void TscjgForm::FormClose() { lines().close(); }

void TscjgForm::reject() {
    FormClose();
    QDialog::reject();
}

void OpenScjg() { forms::get<TscjgForm>().OpenWindow(); }
