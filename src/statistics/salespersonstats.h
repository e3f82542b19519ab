#pragma once
#include <QDialog>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "accounts/paintrowbydoctype.h"
#include "data/korvexsDM.h"
#include "db/filter.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// What the find dialog of a salesperson statistics window hands back: its four choices as they stand.
struct SalespersonFindTerms {
    QString party;       // trimmed; empty: every party
    QString warehouse;   // empty: 所有仓库
    QString person;      // empty: 所有业务员
    int type = 0;        // 0 所有单据, 1 sales or receipts, 2 returns, 3 payments
};

// What sets the sales statistics apart from the purchase statistics: captions, sizes, the columns their
// lists name, the datasets of the three pages and the re-print.
struct SalespersonStatsSetup {
    using List = db::Dataset TkorvexsDMForm::*;
    using Widths = std::vector<std::pair<QString, int>>;   // columns by name

    QString caption;
    QSize size;
    // When set, the statistics are the first of two outer pages ("业务员销售明细"), the second laid out
    // empty under `secondPage` for its own code.
    QString outerPage, secondPage;
    QString periodCaption;          // "查询日期：" / "采购日期："
    QString queryCaption;           // the period's button: "查询" / "统计"
    QString findCaption;            // the toolbar's find: "查找" / "查询"
    std::array<QString, 3> pages;   // documents, summary, lines
    QString productCaption;         // over the summary's lower grid; empty: the summary has none

    List documents = nullptr;       // time1, time2
    List lines = nullptr;           // djh
    List summary = nullptr;         // time1, time2
    List personSummary = nullptr;   // time1, time2, jbr
    List productLines = nullptr;    // time1, time2, spbh; may be null
    List allLines = nullptr;        // time1, time2

    // Columns of the documents: number, salesperson, party, warehouse.
    QString numberColumn, personColumn, partyColumn, warehouseColumn;
    // Columns of the line lists: number, handler, party, warehouse.
    QString lineNumberColumn, lineHandlerColumn, linePartyColumn, lineWarehouseColumn;
    // The kind terms of the find dialog on the documents: kindColumn = firstKind (sales, receipts),
    // = secondKind (returns), paymentColumn = paymentKind (payments and opening balances).
    QString kindColumn, firstKind, secondKind, paymentColumn, paymentKind;
    DocTypeColouring colouring;

    std::vector<QString> hiddenDocumentColumns;
    std::vector<QString> hiddenLineColumns;
    std::array<Widths, 5> widths;   // documents, document lines, summary, product lines, line list

    std::function<void(const QString&)> reprint;   // the stored document of a number, previewed
};

// A salesperson statistics window: a period and a salesperson, three pages (the documents with the lines
// of the current one, the summary by product with the current product's lines, every line), the find
// dialog's narrowing, the re-print of a listed document and the printout of the page shown. The captions
// and lower grids follow the current row however it moves.
class SalespersonStatsForm : public QDialog {
    Q_OBJECT
public:
    enum Page { Documents = 0, Summary = 1, Lines = 2 };

    SalespersonStatsForm(const SalespersonStatsSetup& setup, QWidget* parent);
    const SalespersonStatsSetup& setup() const { return setup_; }

    QTabWidget* PageControl1 = nullptr;      // outer pages, when the setup has two
    QWidget* TabSheet2 = nullptr;            // the second outer page, empty here
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QComboBox* ComboBox1 = nullptr;          // 所有业务员, then every employee
    QPushButton* BitBtn1 = nullptr;          // 查询 / 统计
    QPushButton* SpeedButton1 = nullptr;     // 查找 / 查询: the find dialog
    QPushButton* SpeedButton2 = nullptr;     // 查看单据
    QPushButton* SpeedButton3 = nullptr;     // 打印
    QPushButton* SpeedButton4 = nullptr;     // 退出
    QTabWidget* PageControl2 = nullptr;      // the three inner pages
    ui::DataGrid* DBGrid1 = nullptr;         // documents
    QLabel* Label4 = nullptr;                // the current document
    ui::DataGrid* DBGrid2 = nullptr;         // its lines
    ui::DataGrid* DBGrid3 = nullptr;         // summary
    QLabel* Label6 = nullptr;                // the current product (sales)
    ui::DataGrid* DBGrid4 = nullptr;         // its lines (sales)
    ui::DataGrid* DBGrid5 = nullptr;         // every line

    // The opening: employees listed, current month, 所有业务员, captions empty, every list open over the
    // placeholders, the first pages shown. Throws db::Error.
    void PrepareStatistics();

    void BitBtn1Click();                     // 查询 / 统计
    void SpeedButton1Click();                // the find dialog
    void SpeedButton2Click();                // 查看单据
    void SpeedButton3Click();                // 打印
    void SpeedButton4Click();                // 退出

    // The find dialog's choices: both filters built afresh, the documents' caption and lines after.
    void ApplyFind(const SalespersonFindTerms& terms);
    // The two filters of `terms`, on the documents and on the line list.
    db::Filter DocumentFilter(const SalespersonFindTerms& terms) const;
    db::Filter LineFilter(const SalespersonFindTerms& terms) const;

    void RefreshDocumentLines();             // caption and lines of the current document
    void RefreshProductLines();              // caption and lines of the current product
    // The summary the summary grid shows.
    db::Dataset& ShownSummary();
    // The list whose current row names the document of `page`; nullptr when the page has none.
    db::Dataset* PageDocuments(Page page);
    Page CurrentPage() const;
    // The chosen salesperson; empty for 所有业务员.
    QString ChosenPerson() const;
    // "查询日期：" + from + "至" + to
    QString PeriodHeading() const;
    void CloseDatasets();

protected:
    // The page's list printed as it stands.
    virtual void PrintPage(Page page, const db::Dataset& rows) = 0;
    // The find dialog prepared and shown; its choices, or nothing on 取消.
    virtual std::optional<SalespersonFindTerms> RunFind() = 0;
    // More to reset at opening and to release at the close (the second outer page).
    virtual void PrepareMore() {}
    virtual void CloseMore() {}

    void reject() override;                  // the close box: the same as 退出

    db::Dataset& ds(SalespersonStatsSetup::List list) const { return korvexsDMForm().*list; }

private:
    void ReprintFrom(db::Dataset* list);
    void Bind(ui::DataGrid* grid, db::Dataset& d);
    void LayOut(ui::DataGrid* grid, const SalespersonStatsSetup::Widths& widths);
    void FollowCurrentRows();

    SalespersonStatsSetup setup_;
    QString shownDocument_, shownProduct_;
};

// The employees as a salesperson list: "所有业务员", then every 员工姓名 in table order.
void FillSalespersonChoices(QComboBox* box);
