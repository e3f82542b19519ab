#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "purchasing/cgjhreport.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QWidget;
class LineDialog;
namespace ui {
class CurrencyEdit;
class DataGrid;
class DateEdit;
}  // namespace ui

// What sets the purchase return apart from the customer return: the party side, the captions and
// messages, the kind it saves, the document it returns whole and the datasets of its query tab.
struct ReturnSetup {
    using List = db::Dataset TkorvexsDMForm::*;
    QString objectName;
    QString caption;             // the window's title and its first tab
    QString partyCaption;        // beside Edit1
    QString partyTip;            // the picker button's tip
    QString defaultParty;        // Edit1 at each opening
    QString warehouseCaption;    // beside ComboBox1
    QString noParty;             // an empty party at save or print
    QString noWarehouse;         // an empty warehouse at 添加退货商品 or save
    QString unknownParty;        // a party the master table does not have
    TradeKind kind = TradeKind::PurchaseReturn;
    TradePrintout::Kind printout = TradePrintout::Kind::PurchaseReturn;
    QString right;               // the command whose right the loader checks when it shows the window
    // 修改 shows the warehouse's stock row (refused without a warehouse) instead of the product's total.
    bool changeShowsWarehouseStock = false;

    // ---- the whole-document loader
    TradeKind source = TradeKind::PurchaseReceipt;   // the kind that can be returned whole (audited only)
    QString wrongSource;         // any other document
    bool netPrice = false;       // lines at Round(1000 × 单价 × 折扣率) / 1000

    // ---- the query tab
    QString searchCaption;       // beside Edit3
    QString partyColumn;         // the party's column in the lists
    List returns = nullptr;      // the returns of the period (time1, time2)
    List returnLines = nullptr;  // the lines of one return (djh)
    List summary = nullptr;      // per product
    List summaryOfParty = nullptr;   // per product for the one party named exactly (khmc)
    List productReturns = nullptr;   // the returns of one product (spbh)
    List allLines = nullptr;     // every return line of the period
    std::vector<std::vector<int>> queryWidths;   // DBGrid2 … DBGrid6; empty keeps the defaults
};

enum class ReturnLoad { IntoOpenWindow, ShowWindow };

// A return window: goods given back, collected in the working lines [临时单据] with positive values and
// saved audited and posted at once, stored negated. A whole document can be loaded for return
// (LoadWholeDocument). The second tab lists past returns in three views.
class ReturnWindow : public QDialog {
    Q_OBJECT
public:
    ReturnWindow(const ReturnSetup& setup, QWidget* parent);

    // The document being returned whole; empty for an ordinary return. Marked returned when the return saves.
    QString ReturnOriginNo;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;            // the return
    QWidget* TabSheet2 = nullptr;            // 退货查询

    // ---- the return
    QLabel* Label2 = nullptr;                // 单号：<next number>
    QLineEdit* Edit1 = nullptr;              // the party
    QPushButton* SpeedButton1 = nullptr;     // the party picker
    QWidget* Panel3 = nullptr;               // the party's account; never shown
    QComboBox* ComboBox1 = nullptr;          // the warehouse
    QComboBox* ComboBox2 = nullptr;          // 经办人
    ui::DateEdit* DateEdit1 = nullptr;       // 退货日期
    ui::DataGrid* DBGrid1 = nullptr;         // working lines
    QPushButton* BitBtn1 = nullptr;          // 添加退货商品
    QPushButton* SpeedButton5 = nullptr;     // 修改
    QPushButton* SpeedButton6 = nullptr;     // 删除
    QPushButton* SpeedButton7 = nullptr;     // 打印
    QPushButton* BitBtn2 = nullptr;          // 整单退货
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 应退金额 (follows the lines)
    ui::CurrencyEdit* CurrencyEdit2 = nullptr;   // 实退金额
    QLineEdit* Edit2 = nullptr;              // 备注
    QPushButton* BitBtn3 = nullptr;          // 保存
    QPushButton* BitBtn4 = nullptr;          // 退出

    // ---- 退货查询
    ui::DateEdit* DateEdit2 = nullptr;       // 开单日期
    ui::DateEdit* DateEdit3 = nullptr;       // 至
    QLineEdit* Edit3 = nullptr;              // party/单据号
    QPushButton* BitBtn5 = nullptr;          // 查询
    QRadioButton* RadioButton1 = nullptr;    // 单据表
    QRadioButton* RadioButton2 = nullptr;    // 汇总表
    QRadioButton* RadioButton3 = nullptr;    // 明细表
    QPushButton* SpeedButton2 = nullptr;     // 高级查询
    QPushButton* SpeedButton3 = nullptr;     // 查看单据
    QPushButton* SpeedButton4 = nullptr;     // 退出
    QStackedWidget* PageControl2 = nullptr;  // the three views
    ui::DataGrid* DBGrid2 = nullptr;         // returns
    QLabel* Label18 = nullptr;               // the current return
    ui::DataGrid* DBGrid3 = nullptr;         // its lines
    ui::DataGrid* DBGrid4 = nullptr;         // per product
    QLabel* Label20 = nullptr;               // the current product
    ui::DataGrid* DBGrid5 = nullptr;         // that product's returns
    ui::DataGrid* DBGrid6 = nullptr;         // every return line

    // The opener's preparation (lists, defaults, number, empty working lines, empty query tab), then shown.
    void OpenReturn();
    // The lines changed by `delta` in amount: 应退 follows and 实退 is set to it.
    void LinesChanged(double delta);
    void ShowNextNumber();

    // A whole document loaded for return. IntoOpenWindow: the window is showing (its "整单退货"); its
    // date, number and query tab stay. ShowWindow: from elsewhere (a document query opened from the main
    // window, the party's accounts); the operator's right is checked, the window reset as its opener does
    // and shown modally. Refusals (no right, a document returned already, not of the returnable kind,
    // unknown) are shown and give false with the window unchanged.
    bool LoadWholeDocument(const QString& number, ReturnLoad how);

    void DateEdit1Change();      // 退货日期
    void SpeedButton1Click();    // ... (the party picker)
    void BitBtn1Click();         // 添加退货商品
    void SpeedButton5Click();    // 修改
    void SpeedButton6Click();    // 删除
    void SpeedButton7Click();    // 打印
    void BitBtn2Click();         // 整单退货
    void BitBtn3Click();         // 保存
    void BitBtn4Click();         // 退出

    void BitBtn5Click();         // 查询
    void RadioButtonClick();     // 单据表 / 汇总表 / 明细表
    void DBGrid2RowChanged();    // 退货查询: another return
    void DBGrid4RowChanged();    // 退货查询: another product
    void SpeedButton2Click();    // 高级查询
    void SpeedButton3Click();    // 查看单据
    void ReprintFrom(db::Dataset& list);   // a double-click on a list of returns
    void SpeedButton4Click();    // 退出

    // The query tab emptied: search text, view 单据表, period today − 30 days … today, captions, every
    // dataset over the placeholders.
    void ResetQueryTab();
    // Label18 and the lines grid for the current return of the list (the placeholder when it is empty).
    void RefreshReturnLines();
    // The working lines emptied and reopened.
    void EmptyLines();

    const ReturnSetup& setup() const { return setup_; }

protected:
    void reject() override;   // the close box: datasets closed, nothing asked

    // What each side opens: its party picker, add-items window, line dialog and find dialog, and the
    // picker of a whole document (unset does nothing).
    virtual void OpenPartyPicker() = 0;
    virtual void OpenAddItems(const QString& warehouse) = 0;
    virtual LineDialog& ChangeLineDialog() = 0;
    virtual void OpenFind() = 0;
    virtual void PickWholeDocument() = 0;
    // Opening and loading leave the side's own extras as they should be.
    virtual void PrepareExtras() {}

private:
    // The checks, the confirmation and the one transaction of a save; false when refused or failed.
    bool SaveReturn();
    void CloseDatasets();
    void RefreshProductReturns();
    void BuildQueryTab();   // the 退货查询 tab's widgets and connections
    db::Dataset& ds(ReturnSetup::List list) const;

    ReturnSetup setup_;
};
