/*
 * Imports products from a workbook into one chosen category, all or nothing. BitBtn1Click drives
 * it: the sheet is selected, ReadProductSheet turns it into rows and a list of problems, and
 * ImportProducts writes the rows only if that list is empty. The category comes from a tree in a
 * panel inside the dialog, which sets CategoryId and the text of Edit2 together. After a
 * successful import the shared product dataset is reopened, so that an open list shows the new
 * products.
 */
#include "master/drspxx.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/ysgc.h"
#include "data/korvexsDM.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/nocase.h"
#include "master/producttables.h"
#include "master/spxxsz.h"
#include "platform/programfolder.h"
#include "platform/workbook.h"
#include "ui/typingfocus.h"
#include "ui/categorytree.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace productimport {

namespace {

// Imported opening stock is booked to this warehouse, as the sheet has no column for one.
const QString kMainWarehouse = QStringLiteral("主仓库");
const QStringList kKinds = {QStringLiteral("原材料"), QStringLiteral("半成品"), QStringLiteral("成品")};
// Limits how many problems the message lists, so that a bad sheet does not make it endlessly tall.
constexpr int kShownProblems = 20;

// A number column: blank (or a text cell of blanks) is 0; a text that is no number is a fault.
bool readNumber(const platform::Cell& cell, double* out) {
    if (cell.type == platform::Cell::Type::Text && cell.text.trimmed().isEmpty()) {
        *out = 0;
        return true;
    }
    const std::optional<double> v = cell.toNumber();
    // Infinity and NaN are refused as well. On false, the target is left untouched.
    if (!v || !std::isfinite(*v)) return false;
    *out = *v;
    return true;
}

QString rowText(int row) { return QStringLiteral("第%1行：").arg(row); }

}  // namespace

// Has to run before ReadProductSheet, which reads whatever sheet is selected.
void SelectProductSheet(platform::Workbook& book) { book.selectSheet(QStringLiteral("sheet1")); }

// Gathers the problems of the whole sheet instead of stopping at the first, so they can be
// corrected in one go. Faulty rows are returned too, so the rows may be used only when problems is
// empty.
Sheet ReadProductSheet(const platform::Workbook& book, db::Connection& c) {
    Sheet sheet;
    QHash<QString, int> firstRowOf;   // code key -> sheet row
    const int last = book.rowCount();
    // Data starts in row 2; row 1 is not read. With a row count of 3, rows 2 and 3 are taken.
    for (int r = 2; r <= last; ++r) {
        Row row;
        row.sheetRow = r;
        row.code = book.text(r, 1);
        row.name = book.text(r, 2);
        row.unit = book.text(r, 3);
        row.kind = book.text(r, 5);
        row.model = book.text(r, 6);
        row.colour = book.text(r, 7);
        row.maker = book.text(r, 12);
        row.remark = book.text(r, 13);

        // Binds each numeric column to its title for messages and to the member that receives it,
        // so one loop handles all five.
        const struct {
            int column;
            const char* title;
            double* target;
        } numbers[] = {{4, "库存数量", &row.quantity},   {8, "最低库存", &row.lowestStock},
                       {9, "预设进价", &row.purchasePrice}, {10, "预设售价", &row.salePrice},
                       {11, "提成金额", &row.commission}};
        for (const auto& n : numbers) {
            const platform::Cell cell = book.cell(r, n.column);
            // The caption quotes the cell as found: “abc” in column 4 of row 5 gives
            // 第5行：库存数量“abc”不是数字.
            const QString caption = QStringLiteral("%1“%2”").arg(QString::fromUtf8(n.title), cell.toText());
            // The second check needs a value that was read, so it runs only when readNumber
            // succeeded.
            if (!readNumber(cell, n.target))
                sheet.problems << rowText(r) + caption + QStringLiteral("不是数字");
            else if (const QString refusal = ui::numberRefusal(caption, *n.target); !refusal.isEmpty())
                sheet.problems << rowText(r) + refusal.chopped(1);   // a barcode in 库存数量 would be stock
        }

        // A blank code gets this one problem and skips the checks below; otherwise several blank
        // rows would also be reported as repeats of each other.
        if (row.code.trimmed().isEmpty()) {
            sheet.problems << rowText(r) + QStringLiteral("商品编号为空");
        } else {
            // Folding makes “ab1” and “AB1” the same key here, just as the database would treat
            // them.
            const QString key = db::foldAscii(row.code);   // codes compare with NOCASE
            const auto earlier = firstRowOf.constFind(key);
            if (earlier != firstRowOf.constEnd()) {
                // The map keeps the first row of a code: if rows 2, 5 and 9 share one, rows 5 and
                // 9 both point to row 2.
                sheet.problems << rowText(r) + QStringLiteral("商品编号“%1”与第%2行重复").arg(row.code).arg(*earlier);
            } else {
                firstRowOf.insert(key, r);
                // The database is asked once per distinct code, at its first appearance, so later
                // repeats do not report it again as existing.
                if (c.scalar(QStringLiteral("select count(*) from [商品信息] where [商品编号]=:spbh"),
                             {{QStringLiteral("spbh"), row.code}})
                        .toInt() > 0)
                    sheet.problems << rowText(r) + QStringLiteral("商品编号“%1”已经存在").arg(row.code);
            }
        }
        // The kind must equal one of the three names exactly.
        if (!kKinds.contains(row.kind))
            sheet.problems << rowText(r) + QStringLiteral("商品类型“%1”不是原材料、半成品或成品").arg(row.kind);

        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

// Expects rows that ReadProductSheet found no fault with and does not check them again. All
// inserts share one transaction, and an exception leaves before the commit, so a failure in the
// last row also undoes the first.
void ImportProducts(db::Connection& c, const std::vector<Row>& rows, int categoryId) {
    const QString product = QStringLiteral(
        "insert into [商品信息] ([商品编号],[商品名称],[禁用],[单位],[规格型号],[颜色],[最低库存],[预设进价],[预设售价],"
        "[最近进价],[成本价],[生产厂商],[备注],[类别编号],[提成金额],[库存数量],[销售总数],[销售总额],[商品图片],[商品类型],"
        "[进货日期]) values(:spbh,:spmc,:jy,:dw,:ggxh,:ys,:zdkc,:ysjj,:yssj,:zjjj,:cbj,:sccs,:bz,:lbbh,:tcje,:kcsl,:xszs,"
        ":xsze,:sptp,:splx,:jhrq)");
    const QString stock = QStringLiteral(
        "insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values(:spbh,:shck,:qckc,:sl,:dj)");
    db::Transaction t(c);
    for (const Row& r : rows) {
        // The sheet has one purchase price, and it fills 预设进价, 最近进价 and 成本价 alike: 12.5 is stored
        // three times. Sales totals start at 0 and the purchase date is null, since nothing has
        // been bought or sold yet.
        c.exec(product, {{QStringLiteral("spbh"), r.code},
                         {QStringLiteral("spmc"), r.name},
                         {QStringLiteral("jy"), QStringLiteral("否")},
                         {QStringLiteral("dw"), r.unit},
                         {QStringLiteral("ggxh"), r.model},
                         {QStringLiteral("ys"), r.colour},
                         {QStringLiteral("zdkc"), r.lowestStock},
                         {QStringLiteral("ysjj"), r.purchasePrice},
                         {QStringLiteral("yssj"), r.salePrice},
                         {QStringLiteral("zjjj"), r.purchasePrice},
                         {QStringLiteral("cbj"), r.purchasePrice},
                         {QStringLiteral("sccs"), r.maker},
                         {QStringLiteral("bz"), r.remark},
                         {QStringLiteral("lbbh"), categoryId},
                         {QStringLiteral("tcje"), r.commission},
                         {QStringLiteral("kcsl"), r.quantity},
                         {QStringLiteral("xszs"), 0},
                         {QStringLiteral("xsze"), 0},
                         {QStringLiteral("sptp"), QString(QLatin1String(""))},
                         {QStringLiteral("splx"), r.kind},
                         {QStringLiteral("jhrq"), QVariant()}});
        // A stock row is written only for a quantity other than 0. With 30 pieces at 4.5 it holds
        // 期初库存 30, 数量 30 and 单价 4.5; with 0 the product exists without a stock row.
        if (r.quantity != 0)
            c.exec(stock, {{QStringLiteral("spbh"), r.code},
                           {QStringLiteral("shck"), kMainWarehouse},
                           {QStringLiteral("qckc"), r.quantity},
                           {QStringLiteral("sl"), r.quantity},
                           {QStringLiteral("dj"), r.purchasePrice}});
    }
    t.commit();
}

// Lists the problems up to the limit and adds the total only when some were left out: 25 problems
// give 20 lines and “共25处错误”, while exactly 20 give no closing line.
QString ProblemsMessage(const QStringList& problems) {
    QString text = QStringLiteral("导入文件中有以下错误，没有导入任何商品：");
    for (int i = 0; i < problems.size() && i < kShownProblems; ++i) text += QLatin1Char('\n') + problems[i];
    if (problems.size() > kShownProblems) text += QStringLiteral("\n……共%1处错误").arg(problems.size());
    return text;
}

}  // namespace productimport

namespace {

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    return ui::namedButton(caption, QString::fromLatin1(name), parent, ui::kNoAutoDefault);
}

QLineEdit* field(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

TdrspxxForm::TdrspxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("drspxxForm"));
    setWindowTitle(QStringLiteral("导入商品信息"));
    setModal(true);

    Edit1 = field("Edit1", this);
    Edit1->setMinimumWidth(300);
    BitBtn2 = button("BitBtn2", QStringLiteral("选择Execl文件"), this);
    Edit2 = field("Edit2", this);
    // Read-only, so the category shown can come only from the tree and stays in step with
    // CategoryId.
    Edit2->setReadOnly(true);
    Edit2->setToolTip(QStringLiteral("点击后面按钮选择所属类别"));
    BitBtn6 = button("BitBtn6", QStringLiteral("选择商品类别"), this);
    auto* note = new QLabel(QStringLiteral("注：导入文件中的商品编号在所有商品信息中要保证唯一性！"), this);
    note->setObjectName(QStringLiteral("Label3"));
    BitBtn1 = button("BitBtn1", QStringLiteral("导入"), this);
    BitBtn3 = button("BitBtn3", QStringLiteral("取消"), this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    TreeView1 = new ui::CategoryTree(Panel1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    BitBtn4 = button("BitBtn4", QStringLiteral("确定"), Panel1);
    BitBtn5 = button("BitBtn5", QStringLiteral("取消"), Panel1);
    auto* chooserButtons = ui::buttonRow({ui::stretch, BitBtn4, BitBtn5});
    auto* chooser = new QVBoxLayout(Panel1);
    chooser->addWidget(TreeView1);
    chooser->addLayout(chooserButtons);
    // The chooser is part of the dialog, not a window of its own, and stays hidden until
    // BitBtn6Click shows it.
    Panel1->hide();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("导入文件："), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(BitBtn2, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("商品类别："), this), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(BitBtn6, 1, 2);
    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn3});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addWidget(Panel1);
    layout->addLayout(buttons);

    ui::on(BitBtn2, &QPushButton::clicked, this, &TdrspxxForm::BitBtn2Click);
    ui::on(BitBtn6, &QPushButton::clicked, this, &TdrspxxForm::BitBtn6Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TdrspxxForm::BitBtn4Click);
    ui::on(BitBtn5, &QPushButton::clicked, this, &TdrspxxForm::BitBtn5Click);
    // A double click goes through the same checks as “确定”, so on a category with children it
    // chooses nothing.
    ui::on(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { BitBtn4Click(); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &TdrspxxForm::BitBtn1Click);
    // The base's reject, not ours: "取消" closes the window even while the chooser shows.
    ui::on(BitBtn3, &QPushButton::clicked, this, [this] { QDialog::reject(); });
}

// The window is reused between openings, so the path, the category and an open chooser from last
// time are cleared first.
void TdrspxxForm::Open() {
    Edit1->clear();
    Edit2->clear();
    CategoryId = 0;
    Panel1->hide();
    ui::openOn(Edit1);   // a path may be typed as well as chosen
    ui::showModal(this);
}

void TdrspxxForm::reject() {
    // Escape while the chooser shows is its "取消".
    if (Panel1->isVisibleTo(this)) {
        BitBtn5Click();
        return;
    }
    QDialog::reject();
}

void TdrspxxForm::BitBtn2Click() {
    const QString path = ui::chooseOpenFile(QStringLiteral("选择Execl文件"),
                                            platform::programFolder() + QStringLiteral("/模板文件"),
                                            QStringLiteral("*.xls (*.xls)"));
    // An empty path means no file was chosen, and what already stands in Edit1 is kept.
    if (!path.isEmpty()) Edit1->setText(path);
}

void TdrspxxForm::BitBtn6Click() {
    if (Panel1->isVisibleTo(this)) return;
    try {
        // The tree is filled anew each time the chooser opens, so it follows category changes. If
        // reading fails, the panel stays hidden and the earlier choice remains.
        FillCategoryTree(TreeView1);
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("读取商品类别失败：") + e.text());
        return;
    }
    Panel1->show();
}

void TdrspxxForm::BitBtn4Click() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    // Only a selected category without children can be chosen. Qt can have a current item that is
    // not selected, hence the separate test. The chooser stays open when nothing is accepted.
    if (!node || !node->isSelected() || node->childCount() > 0) return;
    CategoryId = ui::CategoryTree::nodeId(node);
    Edit2->setText(node->text(0));
    Panel1->hide();
}

// CategoryId and Edit2 are not touched, so an earlier choice survives cancelling.
void TdrspxxForm::BitBtn5Click() { Panel1->hide(); }

void TdrspxxForm::BitBtn1Click() {
    // Testing the text is enough for the category too: BitBtn4Click sets it together with
    // CategoryId, and Open clears both.
    if (Edit2->text().trimmed().isEmpty()) {
        ui::warn(QStringLiteral("请选择导入商品的类别！"));
        Edit2->setFocus();
        return;
    }
    if (Edit1->text().trimmed().isEmpty()) {
        ui::warn(QStringLiteral("请选择导入商品的Execl文件！"));
        Edit1->setFocus();
        return;
    }
    // The busy window shows while the sheet is read, checked and written, and is gone before any message.
    const QString failure = [this]() -> QString {
        // Lives until the lambda returns, by whichever path, which is why messages are returned as
        // text and shown outside it.
        BusyWindow busy(QStringLiteral("导入数据"), QStringLiteral("正在导入，请稍候......"));
        auto& c = korvexsDMForm().mainADOC;
        try {
            platform::Workbook book = platform::Workbook::open(Edit1->text().trimmed());
            productimport::SelectProductSheet(book);
            const productimport::Sheet sheet = productimport::ReadProductSheet(book, c);
            // Returns before anything is written, so one faulty row holds back the whole sheet.
            if (!sheet.problems.isEmpty()) return productimport::ProblemsMessage(sheet.problems);
            productimport::ImportProducts(c, sheet.rows, CategoryId);
        } catch (const platform::WorkbookError& e) {
            return e.message();
        } catch (const db::Error& e) {
            return QStringLiteral("商品导入失败，没有导入任何商品：") + e.text();
        }
        // An empty text stands for success.
        return {};
    }();
    if (!failure.isEmpty()) {
        // The dialog stays open with its path and category, so the import can be tried again once
        // the cause is dealt with.
        ui::error(failure);
        return;
    }
    // The products are committed by now. If the refresh fails it reports that itself, and the
    // success message still follows.
    refreshProductList();
    ui::warn(QStringLiteral("数据导入成功！"));
    accept();
}

void TdrspxxForm::refreshProductList() {
    db::Dataset& spxx = korvexsDMForm().ADODS_spxx;
    // A closed dataset has no rows to renew, so it is left closed.
    if (!spxx.isOpen()) return;
    try {
        spxx.close();
        spxx.open();
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("刷新商品列表失败：") + e.text());
        return;
    }
    // Reopening the dataset calls for the grid layout to be applied again. The exists test keeps
    // forms::get from creating the product window just for that.
    if (forms::exists<TspxxszForm>()) forms::get<TspxxszForm>().ApplyGridLayout();
}

void OpenDrspxx() { forms::get<TdrspxxForm>().Open(); }
