#pragma once
#include <QDialog>
#include <QString>
#include <functional>

#include "data/workingtables.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace db {
class Dataset;
}
namespace ui {
class CategoryTree;
class DataGrid;
}  // namespace ui

// The stock picker of the goods documents that take stock out of one warehouse and carry no prices in
// their lines: the loan, the material requisition and the stock transfer. It lists the products with a
// stock row in the caller's warehouse, gathers the chosen lines (each confirmed in TkhjhxgspForm) in the
// basket [临时新增借货单] and, on "确定", appends them to the caller's working lines, numbered on after the
// lines already there. It behaves the same for every caller; a caller only registers what differs:
//
//   // once, in the calling folder's registration.cpp, inside its app::RegisterOpeners
//   RegisterStockPickerCaller(kTransferPickerCaller, {QStringLiteral("调出仓库不能为空！"),
//                                                     QStringLiteral("增加商品（库存调拨）")});
//   // the window's "添加商品": refuses an empty warehouse choice with the message, else shows the picker
//   OpenStockPicker(kTransferPickerCaller, ComboBox1);
//   // its "修改" and a double click on its line grid
//   EditStockLine(korvexsDMForm().ADODS_tmpjhd);
//   // its "删除": DeleteWorkingLine(korvexsDMForm().ADODS_tmpjhd) (purchasing/additems.h)
//
// The working lines are [临时借货单] shown through ADODS_tmpjhd unless the caller names another working
// table with the same columns and its dataset; the caller's grid over that dataset shows the new lines at once.

struct StockPickerCaller {
    QString emptyWarehouseMessage;                 // shown when the warehouse choice is empty
    QString caption;                               // the picker's caption for this caller
    WorkingTable lines = WorkingTable::LoanLines;  // where "确定" appends the basket
    std::function<db::Dataset&()> linesDataset = {};   // the caller's dataset over `lines`; empty: ADODS_tmpjhd
};

// Callers known to the picker, registered from the calling subsystem's registration.cpp. A code registered
// twice throws ui::RegistrationError.
void RegisterStockPickerCaller(int callerCode, StockPickerCaller caller);
bool HasStockPickerCaller(int callerCode);

// The codes of the three callers (the loan's is registered by this folder).
constexpr int kLoanPickerCaller = 1;
constexpr int kRequisitionPickerCaller = 2;
constexpr int kTransferPickerCaller = 3;

// The "添加商品" of a calling window: with the trimmed text of its warehouse choice empty, the caller's
// message (error icon) and the focus on the choice; otherwise the picker prepared for that warehouse and
// shown modally. Returns when the picker has closed; false when it was not shown.
bool OpenStockPicker(int callerCode, QComboBox* warehouseChoice);

// The "修改" of a calling window over its working lines: the line dialog on the current line, showing the
// product's total stock; "确定" there replaces the line's 数量. Nothing when the lines are closed or empty
// or the product is gone.
void EditStockLine(db::Dataset& workingLines);

// 增加借货商品: the picker itself. Every opening goes through OpenStockPicker.
class TkhjhzjspForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhjhzjspForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;            // search
    QPushButton* BitBtn1 = nullptr;        // 加入所选商品
    QTabWidget* PageControl1 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;       // 商品清单
    ui::CategoryTree* TreeView1 = nullptr;
    ui::DataGrid* DBGrid2 = nullptr;       // 商品列表
    ui::DataGrid* DBGrid3 = nullptr;       // 所选商品 (the basket)
    QPushButton* BitBtn2 = nullptr;        // 修改
    QPushButton* BitBtn3 = nullptr;        // 删除
    QPushButton* BitBtn4 = nullptr;        // 确定
    QPushButton* BitBtn5 = nullptr;        // 取消

    // Tree, lists, basket, search and tab prepared for the warehouse; the caption set; shown modally.
    void Open(const QString& warehouse, const StockPickerCaller& caller);

    void Edit1Change();
    void BitBtn1Click();   // 加入所选商品
    void ListDblClick(ui::DataGrid* grid);
    void TreeView1MouseDown(const QPoint& viewportPos);
    void BitBtn2Click();   // 修改
    void BitBtn3Click();   // 删除
    void BitBtn4Click();   // 确定
    void BitBtn5Click();   // 取消

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseFrom(db::Dataset& list);
    bool CopyBasket();
    void CloseLists();

    WorkingTable lines_ = WorkingTable::LoanLines;
    db::Dataset* linesDataset_ = nullptr;
};
