/*
 * Imports the rows of a workbook into a working table. ReadLineSheet turns the rows into value
 * lists and collects every problem it finds; only a sheet without problems goes on to AppendLines,
 * which inserts the rows in one transaction. The mode registered under ImportMode says what each
 * sheet column holds, which table receives it and which callbacks follow. OpenForMode must
 * therefore set the mode, the next line number and any running total before BitBtn1Click uses
 * them.
 */
#include "app/sjdr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/dialogtexts.h"
#include "app/ysgc.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/connection.h"
#include "db/error.h"
#include "platform/programfolder.h"
#include "platform/workbook.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"
#include "ui/typingfocus.h"

namespace lineimport {

namespace {

// Limits the listed problems only; the closing line still gives their full count.
constexpr int kShownProblems = 20;

// The column's letters as the sheet heads it: A … Z, AA …
QString columnLetters(int column) {
    QString letters;
    // Letters are found from the right, and subtracting 1 makes up for there being no zero digit.
    // Column 28 gives 27 % 26 = 1, so B, then 27 / 26 = 1, so A: AB.
    for (; column > 0; column = (column - 1) / 26) letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

QString place(int row, int column) { return QStringLiteral("第%1行%2列：").arg(row).arg(columnLetters(column)); }

// A cell holds no value when it is blank or only blanks.
bool hasValue(const platform::Cell& cell) {
    return !(cell.isBlank() || (cell.type == platform::Cell::Type::Text && cell.text.trimmed().isEmpty()));
}

// A number column: no value is 0; a text that is no number (or no finite one) is a fault.
std::optional<double> numberOf(const platform::Cell& cell) {
    if (!hasValue(cell)) return 0.0;
    const std::optional<double> v = cell.toNumber();
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// A number column takes part in the amount check only if its field has exactly one of these two
// names; other number columns are just checked for range.
const QString kPriceField = QStringLiteral("单价");
const QString kQuantityField = QStringLiteral("数量");

// Why a number cell may not be taken, or empty.
QString numberProblem(const Column& column, const platform::Cell& cell, double v) {
    const QString caption = QStringLiteral("%1“%2”").arg(column.field, cell.toText());
    QString refusal = ui::numberRefusal(caption, v, ui::NumberSign::NotNegative);
    // The rate rule is asked only when the general number rule has no objection, so a cell gets
    // one refusal at most.
    if (refusal.isEmpty() && column.kind == Column::Kind::Rate) refusal = ui::rateRefusal(caption, v);
    // Chopping an empty text leaves it empty, so a good number still returns no problem.
    refusal.chop(1);   // the sheet's list says it without the exclamation mark
    return refusal;
}

// The amount a row's price, quantity and rate give, and the row's own, with the amount's sheet column.
struct RowFigures {
    // Unset means that the mode has no such column. A blank cell counts as 0 and does set the
    // value.
    std::optional<double> price, quantity;
    // A sheet without a rate column is checked as price times quantity.
    double rate = 1;
    bool hasRate = false;
    std::optional<double> amount;
    int amountColumn = 0;
    QString amountText;
};

void checkAmount(const RowFigures& f, int row, QStringList& problems) {
    // The check needs all three figures; a mode lacking one of these columns is not checked.
    if (!f.price || !f.quantity || !f.amount) return;
    const double expected = LineAmount(*f.price, *f.quantity, f.rate);
    // Less than half a cent is taken as equal. Against an expected 10.00, an amount of 10.00
    // passes and 10.01 is reported.
    if (std::abs(MoneySub(*f.amount, expected)) < 0.005) return;
    problems << place(row, f.amountColumn) +
                    QStringLiteral("总金额“%1”不等于%2（%3）")
                        .arg(f.amountText, f.hasRate ? QStringLiteral("单价×折扣率×数量") : QStringLiteral("单价×数量"),
                             FormatGeneral(expected));
}

}  // namespace

Sheet ReadLineSheet(const platform::Workbook& book, const Mode& mode, double total) {
    Sheet sheet;
    // Starts from the total passed in, so the sum and its bound check cover earlier lines as well
    // as this sheet.
    sheet.total = total;
    const int last = book.rowCount();
    // Row 1 is not read. A sheet with no further rows gives no lines and no row problems.
    for (int r = 2; r <= last; ++r) {
        std::vector<QVariant> line;
        RowFigures figures;
        bool numbersGood = true;
        for (int i = 0; i < int(mode.columns.size()); ++i) {
            const Column& column = mode.columns[i];
            // A skipped column adds no value to the line but still counts in i, so the later
            // columns keep their place in the sheet. AppendLines must skip the same columns.
            if (column.kind == Column::Kind::Skip) continue;
            const platform::Cell cell = book.cell(r, i + 1);
            switch (column.kind) {
            case Column::Kind::Code:
                // An empty code is noted, and reading goes on, so that one pass reports the faults
                // of the whole sheet.
                if (cell.toText().trimmed().isEmpty()) sheet.problems << place(r, i + 1) + column.field + QStringLiteral("为空");
                line.emplace_back(cell.toText());
                break;
            case Column::Kind::Text:
                line.emplace_back(cell.toText());
                break;
            case Column::Kind::Number:
            case Column::Kind::Rate:
            case Column::Kind::Amount: {
                const std::optional<double> v = numberOf(cell);
                if (!v) {
                    sheet.problems << place(r, i + 1) + QStringLiteral("%1“%2”不是数字").arg(column.field, cell.toText());
                    // The 0 keeps the later values in their positions; the problem just noted
                    // prevents the line from being stored.
                    line.emplace_back(0.0);
                    numbersGood = false;
                    // Leaves the switch for this cell, since there is no number to check or add
                    // up.
                    break;
                }
                if (const QString problem = numberProblem(column, cell, *v); !problem.isEmpty()) {
                    sheet.problems << place(r, i + 1) + problem;
                    numbersGood = false;
                }
                if (column.kind == Column::Kind::Amount) {
                    // A blank amount adds nothing to the total, but it is still compared as 0:
                    // price 5 and quantity 2 with a blank amount is reported.
                    if (hasValue(cell)) sheet.total = MoneyAdd(sheet.total, *v);
                    figures.amount = *v;
                    figures.amountColumn = i + 1;
                    figures.amountText = cell.toText();
                } else if (column.kind == Column::Kind::Rate) {
                    figures.rate = *v;
                    figures.hasRate = true;
                } else if (column.field == kPriceField) {
                    figures.price = *v;
                } else if (column.field == kQuantityField) {
                    figures.quantity = *v;
                }
                line.emplace_back(*v);
                break;
            }
            case Column::Kind::Skip:
                break;
            }
        }
        // A row with a faulty number is not compared as well, since the mismatch would only repeat
        // that fault.
        if (numbersGood) checkAmount(figures, r, sheet.problems);
        sheet.lines.push_back(std::move(line));
    }
    // Checked once after the last row, because single amounts within the bound can still exceed it
    // together.
    if (!ui::withinBound(sheet.total))
        sheet.problems << ui::outOfRangeText(QStringLiteral("金额合计"));
    return sheet;
}

void AppendLines(db::Connection& c, const Mode& mode, const Sheet& sheet, int firstLineNo) {
    // Field names and placeholders grow side by side. For the columns A, a skipped one and B, the
    // result is [序号],[A],[B] with :p0,:p1,:p2, and n is 2.
    QString fields = QStringLiteral("[序号]");
    QString values = QStringLiteral(":p0");
    int n = 0;
    for (const Column& column : mode.columns) {
        if (column.kind == Column::Kind::Skip) continue;
        ++n;
        fields += QStringLiteral(",[%1]").arg(column.field);
        values += QStringLiteral(",:p%1").arg(n);
    }
    const QString sql = QStringLiteral("insert into [%1] (%2) values(%3)").arg(workingTableName(mode.table), fields, values);
    std::vector<QString> names;
    for (int i = 0; i <= n; ++i) names.push_back(QStringLiteral("p%1").arg(i));

    // The commit comes after the last insert, so an exec that throws leaves the function before
    // anything is committed.
    db::Transaction t(c);
    int lineNo = firstLineNo;
    db::Params params(n + 1);
    for (const std::vector<QVariant>& line : sheet.lines) {
        // Parameter 0 is the line number, so value i of the line belongs to parameter i + 1.
        // Starting at 4, three lines get 4, 5 and 6.
        params[0] = {names[0], lineNo++};
        for (int i = 0; i < n; ++i) params[i + 1] = {names[i + 1], line[i]};
        c.exec(sql, params);
    }
    t.commit();
}

QString ProblemsMessage(const QStringList& problems) {
    QString text = QStringLiteral("导入文件中有以下错误，没有导入任何数据：");
    for (int i = 0; i < problems.size() && i < kShownProblems; ++i) text += QLatin1Char('\n') + problems[i];
    // With 25 problems, 20 are listed and the last line gives the count of 25.
    if (problems.size() > kShownProblems) text += QStringLiteral("\n……共%1处错误").arg(problems.size());
    return text;
}

}  // namespace lineimport

TsjdrForm::TsjdrForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sjdrForm"));
    setWindowTitle(QStringLiteral("数据导入"));
    setModal(true);

    Label2 = ui::named(new QLabel(QStringLiteral("数据导入"), this), "Label2");
    QFont heading = Label2->font();
    heading.setPointSize(16);
    heading.setBold(true);
    Label2->setFont(heading);
    Label2->setAlignment(Qt::AlignCenter);
    Label1 = ui::named(new QLabel(QStringLiteral("导入文件"), this), "Label1");
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this);
    Edit1->setMinimumWidth(300);
    BitBtn2 = ui::namedButton(QStringLiteral("选择文件"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    BitBtn1 = ui::namedButton(QStringLiteral("导入"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn3"), this, ui::kNoAutoDefault);

    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(Edit1, 1);
    row->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addLayout(row);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn1, BitBtn3}));
    dialogs::fixDialogFrame(*this);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TsjdrForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TsjdrForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TsjdrForm::BitBtn3Click);
}

void TsjdrForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Done at every showing, after the base class has handled the event.
    dialogs::centreOnScreen(*this);
}

void TsjdrForm::OpenForMode(int mode, const QString& caption, int nextLineNo, std::optional<double> total) {
    Edit1->clear();
    ImportMode = mode;
    // Without a total, ImportTotal keeps its earlier value; it is handed back only in modes that
    // keep a total.
    if (total) ImportTotal = *total;
    ImportNextLineNo = nextLineNo;
    setWindowTitle(caption);
    ui::openOn(Edit1);   // a path may be typed or pasted at once
    ui::showModal(this);
}

void TsjdrForm::BitBtn2Click() {
    const QString path = ui::chooseOpenFile(QStringLiteral("选择文件"), platform::programFolder() + QStringLiteral("/模板文件"),
                                            QStringLiteral("*.xls (*.xls)"));
    // An empty path leaves what was typed before.
    if (!path.isEmpty()) Edit1->setText(path);
}

void TsjdrForm::BitBtn3Click() { reject(); }

void TsjdrForm::BitBtn1Click() {
    const QString path = Edit1->text().trimmed();
    if (path.isEmpty()) {
        ui::warn(QStringLiteral("请选择要导入的Excel文件！"));
        Edit1->setFocus();
        return;
    }
    // Looked up at each click; a number that is not registered stops the import before the file is
    // opened.
    const std::optional<lineimport::Mode> mode = lineimport::Modes().find(ImportMode);
    if (!mode) {
        ui::error(QStringLiteral("导入方式%1没有登记，不能导入！").arg(ImportMode));
        return;
    }
    // The busy window shows while the sheet is read, checked and stored, and is gone before any message.
    lineimport::Sheet sheet;
    // Returns the failure text, or an empty one on success. Problems in the sheet, an unreadable
    // workbook and a database error thus end in the same message below, with the dialog left open.
    const QString failure = [&]() -> QString {
        BusyWindow busy(QStringLiteral("导入数据"), QStringLiteral("正在导入，请稍候......"));
        try {
            const platform::Workbook book = platform::Workbook::open(path);
            // ImportTotal is only read here. After a failed import it is unchanged, so a second
            // try does not count the first sheet's amounts.
            sheet = lineimport::ReadLineSheet(book, *mode, ImportTotal);
            if (!sheet.problems.isEmpty()) return lineimport::ProblemsMessage(sheet.problems);
            lineimport::AppendLines(korvexsDMForm().mainADOC, *mode, sheet, ImportNextLineNo);
        } catch (const platform::WorkbookError& e) {
            return e.message();
        } catch (const db::Error& e) {
            return QStringLiteral("数据导入失败，没有导入任何数据：") + e.text();
        }
        return {};
    }();
    if (!failure.isEmpty()) {
        ui::error(failure);
        return;
    }
    // Moves past the stored lines: a start of 4 with three lines gives 7 for the next import.
    ImportNextLineNo += int(sheet.lines.size());
    if (mode->keepsTotal()) ImportTotal = sheet.total;
    try {
        if (mode->linesAppended) mode->linesAppended();
    } catch (const db::Error& e) {
        // The lines are already committed, so a failed refresh is only reported; the total is
        // still handed back and the dialog closes.
        ui::error(QStringLiteral("数据已经导入，但刷新明细失败：") + e.text());
    }
    if (mode->keepsTotal()) mode->handBack(ImportTotal);
    accept();
}
