/*
 * Lists the products a stocktaking has not covered, from the data module's dataset ADODS_wpsp.
 * ShowList loads the rows and shows the window, the print button hands the same open dataset to
 * the report, and leaving closes it. No parameter or filter is set here, so what is listed depends
 * on how the dataset stands when ShowList is called.
 */
#include "stockdocs/pypk.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "stockdocs/pdreports.h"
#include "ui/datagrid.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

TpypkForm::TpypkForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("pypkForm"));
    setWindowTitle(QStringLiteral("盘盈盘亏"));
    resize(720, 460);
    auto* group = new QGroupBox(QStringLiteral("未盘商品列表"), this);
    DBGrid1 = ui::documentGrid(group, "DBGrid1");
    // The widths add up to 640, inside the 720 wide window.
    const std::pair<const char*, int> widths[] = {{"商品编号", 80}, {"商品名称", 140}, {"单位", 80}, {"规格型号", 100},
                                                  {"颜色", 80},     {"库存数量", 80},  {"仓库名称", 80}};
    for (const auto& [column, width] : widths) DBGrid1->setColumnWidth(QString::fromUtf8(column), width);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(DBGrid1);
    BitBtn1 = ui::namedButton(QStringLiteral("打印"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("返回"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn1, BitBtn2}));
    ui::on(BitBtn1, &QPushButton::clicked, this, &TpypkForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TpypkForm::BitBtn2Click);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

// Closing before opening forces a fresh read, so counts entered since the last showing are taken
// into account.
void TpypkForm::ShowList() {
    auto& rows = korvexsDMForm().ADODS_wpsp;
    rows.close();
    rows.open();
    DBGrid1->setDataset(&rows);
    ui::showModal(this);
}

void TpypkForm::BitBtn1Click() {
    auto& rows = korvexsDMForm().ADODS_wpsp;
    // With the dataset closed there is nothing to print, and the click does nothing.
    if (!rows.isOpen()) return;
    ShowReportPreview(forms::get<TpypkreportForm>().Render(rows));
}

void TpypkForm::BitBtn2Click() { reject(); }

// 返回, Esc and the close box all pass through here, so the dataset is closed whichever way the
// window is left.
void TpypkForm::reject() {
    korvexsDMForm().ADODS_wpsp.close();
    QDialog::reject();
}
