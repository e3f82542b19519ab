#pragma once
#include <QString>
#include <QWidget>

#include "data/workingtables.h"
#include "stockdocs/stockdoc.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// What sets the split tab and the bundle tab apart: kind, working table, control names, captions, texts.
struct SplitBundleSetup {
    StockKind kind = StockKind::Split;
    WorkingTable table = WorkingTable::SplitLines;
    QString nameColumn;            // 拆分成的商品名称 / 被捆绑的商品名称
    int pickerMode = 1;            // 1 split, 2 bundle
    int lineMode = 2;              // the line dialog's target: 2 split, 3 bundle
    QString title, explanation;    // 商品拆分, 商品拆分是把…
    QString warehouseCaption, dateCaption, codeCaption, quantityCaption, nameCaption, totalCaption, groupCaption;
    QString warehouseEmpty;        // 拆分仓库不能为空！
    QString codeEmpty;             // 被拆分商品编号不能为空！
    QString question;              // 当前拆分单还未保存，是否保存？
    QString quantityName;          // 拆分数量
    // Object names, in the order: number label, warehouse, date, code, choose button, quantity, name,
    // model, unit, colour, stock, cost and total labels, grid, handler, remark, the six buttons 添加商品,
    // 修改商品, 删除商品, 打印单据, 保存, 退出, then the panel, its grid, search, 确定 and 取消.
    QStringList names;
};
const SplitBundleSetup& splitSetup();
const SplitBundleSetup& bundleSetup();

// One entry tab of 拆分/捆绑: the header product chosen from the warehouse's stock rows on a panel over the
// tab, its quantity, the lines gathered through the picker, printed, saved and posted in one transaction.
class SplitBundleTab : public QWidget {
    Q_OBJECT
public:
    SplitBundleTab(const SplitBundleSetup& setup, QWidget* parent = nullptr);

    QLabel* NumberLabel = nullptr;      // 单号：CF… / KB…
    QComboBox* Warehouse = nullptr;
    ui::DateEdit* Date = nullptr;
    QLineEdit* Code = nullptr;          // read-only: only the panel fills it
    QPushButton* Choose = nullptr;      // shows or hides the panel
    QLineEdit* Quantity = nullptr;
    QLabel* NameLabel = nullptr;
    QLabel* ModelLabel = nullptr;
    QLabel* UnitLabel = nullptr;
    QLabel* ColourLabel = nullptr;
    QLabel* StockLabel = nullptr;
    QLabel* CostLabel = nullptr;        // "0.0000"
    QLabel* TotalLabel = nullptr;       // cost × quantity, "0.0000"
    ui::DataGrid* Lines = nullptr;
    QComboBox* Handler = nullptr;
    QLineEdit* Remark = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* ChangeButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* ExitButton = nullptr;
    QFrame* Panel = nullptr;
    ui::DataGrid* PanelGrid = nullptr;
    QLineEdit* PanelSearch = nullptr;
    QPushButton* PanelOk = nullptr;
    QPushButton* PanelCancel = nullptr;

    const SplitBundleSetup& setup() const { return setup_; }
    db::Dataset& lines() const;

    // The opener's preparation of this tab: lists, first warehouse, defaults, number, empty lines.
    void Reset();
    void HidePanel();

    void DateChange();
    void ChooseClick();
    void PanelSearchChange();
    void PanelOkClick();
    void QuantityChange();
    void AddClick();
    void ChangeClick();
    void DeleteClick();
    void PrintClick();
    void SaveClick();
    void ExitClick();

    // Run by "退出" when the window may close.
    std::function<void()> CloseWindow;

private:
    void ShowNextNumber();
    void ClearProduct();
    void EmptyLines();
    // The checks from the product code on, the confirmation and the save; false when refused or failed.
    bool SaveDocument();
    const SplitBundleSetup& setup_;
};
