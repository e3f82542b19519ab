/*
 * Builds the dialog that settling one outstanding loan line is based on, and takes it from opening
 * to closing. PrepareFor reads the line selected in the loan list into line_, fills the labels
 * from it and opens the customer's unreturned goods for the grid; only when it returns true is
 * ShowPrepared meant to run. The goods dataset belongs to the shared data module and outlives the
 * dialog, so Settled, BitBtn2Click and reject all close it through CloseGoods.
 */
#include "loans/loansettlewindow.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "loans/fixedwindow.h"
#include "loans/khjhgl.h"
#include "loans/loandoc.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = ui::named(new QLabel(parent), name);
    // The labels are empty until PrepareFor fills them, so a minimum width holds their place in
    // the grid.
    l->setMinimumWidth(150);
    return l;
}

// A plain number: no exponent, no trailing zeros.
QString plain(double v) { return QString::number(v, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$"))); }

}  // namespace

LoanSettleWindow::LoanSettleWindow(QWidget* parent, const char* objectName, const QString& title,
                                   const QString& heading, const QString& dateCaption, DocumentFamily family)
    : QDialog(parent), family_(family) {
    setObjectName(QString::fromUtf8(objectName));
    setWindowTitle(title);
    FixWindowFrame(*this, 640, 560);

    Label1 = ui::named(new QLabel(heading, this), "Label1");
    QFont big = Label1->font();
    big.setPointSize(16);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = ui::named(new QLabel(kNumberCaption, this), "Label2");
    Label15 = valueLabel(this, "Label15");
    Label16 = valueLabel(this, "Label16");
    DateEdit1 = ui::named(new ui::DateEdit(this), "DateEdit1");
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    ComboBox1->setMinimumWidth(120);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this);
    Label17 = valueLabel(this, "Label17");
    Label18 = valueLabel(this, "Label18");
    Label19 = valueLabel(this, "Label19");
    Label20 = valueLabel(this, "Label20");
    Label21 = valueLabel(this, "Label21");
    DBGrid1 = ui::documentGrid(this, "DBGrid1");
    // Widths are set by column name, so these texts have to match the column names of ADODS_wghsp.
    const std::pair<const char*, int> widths[] = {{"商品编号", 100}, {"商品名称", 165}, {"单位", 80},
                                                  {"规格型号", 100}, {"颜色", 80},      {"借货数量", 80}};
    for (const auto& [column, width] : widths) DBGrid1->setColumnWidth(QString::fromUtf8(column), width);
    BitBtn1 = ui::namedButton(QStringLiteral("保存"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);

    auto* head = new QGridLayout;
    head->addWidget(Label1, 0, 0, 1, 4, Qt::AlignHCenter);
    head->addWidget(Label2, 1, 3, Qt::AlignRight);
    // Each entry is caption, field, row and column, and the field goes one column to the right:
    // Label16 with 2, 2 has its caption in column 2 and itself in column 3.
    const std::tuple<QString, QWidget*, int, int> cells[] = {
        {QStringLiteral("客户名称："), Label15, 2, 0}, {QStringLiteral("收货仓库："), Label16, 2, 2},
        {QStringLiteral("经 办 人："), ComboBox1, 3, 0}, {dateCaption, DateEdit1, 3, 2},
        {QStringLiteral("商品编号："), Label17, 4, 0}, {QStringLiteral("商品名称："), Label18, 4, 2},
        {QStringLiteral("借货日期："), Label19, 5, 0}, {QStringLiteral("借货数量："), Label20, 5, 2},
        {QStringLiteral("借货单据："), Label21, 6, 0},
    };
    for (const auto& [caption, field, row, column] : cells) {
        head->addWidget(new QLabel(caption, this), row, column);
        head->addWidget(field, row, column + 1);
    }
    head->addWidget(new QLabel(QStringLiteral("备    注："), this), 7, 0);
    head->addWidget(Edit1, 7, 1, 1, 3);
    // Left empty here. A derived window adds its own rows through fieldRows(), and they appear
    // between the remark and the goods list.
    fields_ = new QGridLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(fields_);
    layout->addWidget(new QLabel(QStringLiteral("该客户的未归还商品列表："), this));
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn1, BitBtn2}));

    FollowDateWithNumber(DateEdit1, Label2, family_);
    ui::on(BitBtn2, &QPushButton::clicked, this, &LoanSettleWindow::BitBtn2Click);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

bool LoanSettleWindow::PrepareFor(TkhjhglForm& list) {
    auto& dm = korvexsDMForm();
    auto& lines = dm.ADOQ_khjhdmx;
    if (!lines.isOpen() || lines.isEmpty()) return false;
    // A plain pointer, not owned: the loan list must still exist when Settled calls back into it.
    list_ = &list;
    try {
        // The list row supplies only its 编号. The values shown come from a fresh read, and a line
        // no longer found is refused.
        const auto line = ReadOpenLoanLine(dm.mainADOC, lines.field(QStringLiteral("编号")).toLongLong());
        if (!line) return ui::refuse(nullptr, QStringLiteral("该借货记录已不存在！"));
        line_ = *line;
        FillEmployeeChoices(ComboBox1);
        // No handler is preselected, so HandlerGiven refuses until one is chosen.
        ComboBox1->setCurrentIndex(-1);
        Label15->setText(line_.customer);
        Label16->setText(line_.warehouse);
        Label17->setText(line_.productCode);
        Label18->setText(line_.productName);
        Label19->setText(line_.date);
        Label20->setText(plain(line_.outstanding));
        Label21->setText(line_.number);
        Edit1->clear();
        {
            // With signals blocked, setting the date does not set off the handlers connected to
            // it. ShowNextNumber then fills the number explicitly, which also covers a date that
            // was today already and so would signal no change.
            const QSignalBlocker quiet(DateEdit1);
            DateEdit1->setDate(QDate::currentDate());
        }
        ShowNextNumber();
        // Closed before the rebuild and opened after it, so that the grid gets this customer's
        // rows and not those of an earlier opening.
        dm.ADODS_wghsp.close();
        RebuildUnreturnedGoods(dm.mainADOC, line_.customer);
        dm.ADODS_wghsp.open();
        DBGrid1->setDataset(&dm.ADODS_wghsp);
    } catch (const db::Error& e) {
        // A database error anywhere above is reported here, and false keeps the half-filled dialog
        // from being shown.
        ui::error(e.text());
        return false;
    }
    return true;
}

void LoanSettleWindow::ShowPrepared() {
    ui::BusyCursor busy;
    ui::showModal(this);
}

void LoanSettleWindow::ShowNextNumber() { ShowDocumentNumber(Label2, family_, DateEdit1); }

bool LoanSettleWindow::HandlerGiven() {
    // A handler of blanks only counts as empty.
    if (ComboBox1->currentText().trimmed().isEmpty()) return ui::refuse(ComboBox1, QStringLiteral("经办人不能为空！"));
    return true;
}

void LoanSettleWindow::Settled() {
    CloseGoods();
    // The dialog is closed before the list is read again, so trouble in ReopenLoanLines cannot
    // keep it open.
    accept();
    if (list_) list_->ReopenLoanLines();
}

void LoanSettleWindow::CloseGoods() { korvexsDMForm().ADODS_wghsp.close(); }

void LoanSettleWindow::BitBtn2Click() {
    CloseGoods();
    // Leaving without saving also ends with accept, so the dialog result does not tell a save from
    // an exit.
    accept();
}

// Qt sends Escape here without passing BitBtn2Click, so the goods dataset has to be closed on this
// path too.
void LoanSettleWindow::reject() {
    CloseGoods();
    QDialog::reject();
}
