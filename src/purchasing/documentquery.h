#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "data/korvexsDM.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// What sets one document query apart from another (the purchase query, the sales query): captions, the
// party column its lists name, and the six datasets of its three views. What its buttons do with a
// document (preview, print, find, whole return) is its own class's.
struct DocumentQuerySetup {
    using List = db::Dataset TkorvexsDMForm::*;
    QString caption;              // "采购单据查询"
    QString searchCaption;        // "按供货商/单据号查询："
    QString productCaption;       // "商品采购明细：", over the lines of the clicked product
    QString partyColumn;          // the party in the document list, the product lines and the detail view
    List documents = nullptr;     // time1, time2: the documents of the period
    List lines = nullptr;         // djh: the lines of one document
    List summary = nullptr;       // time1, time2: by product over every party
    List partySummary = nullptr;  // time1, time2, khmc: by product for the one party named exactly
    List productLines = nullptr;  // time1, time2, spbh: the lines of one product
    List allLines = nullptr;      // time1, time2: every line
    // Opens a dataset over a period from … to (and a party): the data module's own way for a list it
    // reads otherwise than by its select's parameters.
    using Opener = void (TkorvexsDMForm::*)(db::Dataset&, const QString& from, const QString& to, const QString& party);
    Opener openSummary = nullptr;    // summary, or partySummary with the party; unset: time1, time2, khmc
    Opener openAllLines = nullptr;   // allLines (no party: the query filters it); unset: time1, time2
    std::vector<QString> hiddenLineColumns;   // of DBGrid2 (the number, the key, …)
    std::array<std::vector<int>, 5> columnWidths;   // DBGrid1 … DBGrid5, by position
    // Said by "整单退货" of a return window that this query showed (it cannot open the query again).
    QString reentryRefusal;
};

// A document query: a period, a search text and three views on pages with hidden tabs: "单据表" (the
// documents, and the lines of the clicked one), "汇总表" (by product, and the lines of the clicked
// product), "明细表" (every line). Clicks on a cell refresh the lower grids; moving with the keys does not.
class DocumentQueryForm : public QDialog {
    Q_OBJECT
public:
    enum View { Documents = 0, Summary = 1, Detail = 2 };

    DocumentQueryForm(const DocumentQuerySetup& setup, QWidget* parent);

    // 2 opened from the main window, 1 from the return window: how "整单退货" ends.
    int ReturnPickMode = 0;

    ui::DateEdit* DateEdit1 = nullptr;       // 查询日期
    ui::DateEdit* DateEdit2 = nullptr;       // 至
    QLineEdit* Edit1 = nullptr;              // party or number
    QPushButton* BitBtn2 = nullptr;          // 查询
    QRadioButton* RadioButton1 = nullptr;    // 单据表
    QRadioButton* RadioButton2 = nullptr;    // 汇总表
    QRadioButton* RadioButton3 = nullptr;    // 明细表
    QPushButton* SpeedButton1 = nullptr;     // 详细查找
    QPushButton* SpeedButton2 = nullptr;     // 查看单据
    QPushButton* SpeedButton3 = nullptr;     // 打印
    QPushButton* SpeedButton4 = nullptr;     // 整单退货
    QPushButton* SpeedButton6 = nullptr;     // 退出
    QStackedWidget* PageControl1 = nullptr;  // the three views
    ui::DataGrid* DBGrid1 = nullptr;         // documents
    QLabel* Label4 = nullptr;                // the clicked document
    ui::DataGrid* DBGrid2 = nullptr;         // its lines
    ui::DataGrid* DBGrid3 = nullptr;         // by product
    QLabel* Label6 = nullptr;                // the clicked product
    ui::DataGrid* DBGrid4 = nullptr;         // its lines
    ui::DataGrid* DBGrid5 = nullptr;         // every line

    // An opener's preparation (period today − 30 days … today, search text and captions empty, 单据表,
    // every grid over the placeholders, the all-party summary), then shown modally.
    void OpenQuery(int returnPickMode);
    // The return window's "整单退货": the query in mode 1, unless it is showing already (it showed that
    // return window), which is refused with the setup's text.
    void OpenForReturnPick();

    void BitBtn2Click();         // 查询
    void DBGrid1CellClick();     // another document: Label4 and its lines
    void DBGrid3CellClick();     // another product: Label6 and its lines
    void RadioButtonClick();     // 单据表 / 汇总表 / 明细表
    void SpeedButton1Click();    // 详细查找
    void SpeedButton2Click();    // 查看单据
    void SpeedButton3Click();    // 打印
    void SpeedButton4Click();    // 整单退货
    void SpeedButton6Click();    // 退出

    // Label4 and the lines grid for the current document of the list (the placeholder when there is
    // none); the find dialog's target calls it after narrowing the list.
    void RefreshDocumentLines();
    // The view's dataset that names its document: the list, the summary's lower grid, the detail.
    db::Dataset& ViewDocuments(View v);
    // The number of the current row of `list`; empty when it is closed, empty or has no number.
    static QString NumberOf(const db::Dataset& list);
    View CheckedView() const;
    // The summary the summary grid shows (the one-party summary after a query with search text).
    db::Dataset& ShownSummary();
    void CloseDatasets();

protected:
    // The document `number` as its printed form, in a preview.
    virtual void PreviewDocument(const QString& number) = 0;
    // The view's list printed (`rows` as filtered on screen, `heading` "查询日期：…至…").
    virtual void PrintView(View view, const db::Dataset& rows, const QString& heading) = 0;
    // The find dialog prepared and shown.
    virtual void OpenFind() = 0;
    // The document loaded into the return window: into the open one (mode 1), or into the return window
    // shown modally (mode 2, after its right is checked). False when refused.
    virtual bool LoadForReturn(const QString& number, bool showReturnWindow) = 0;

    void reject() override;   // the close box: the datasets closed

private:
    void PreviewFrom(const db::Dataset& list);
    void ShowProductLines();
    void OpenSummary(db::Dataset& summary, const QString& from, const QString& to, const QString& party);
    void OpenPeriodList(DocumentQuerySetup::List list, const QString& from, const QString& to);
    void Bind(ui::DataGrid* grid, db::Dataset& ds);
    db::Dataset& ds(DocumentQuerySetup::List list);

    DocumentQuerySetup setup_;
};
