#pragma once
#include <QDialog>

#include "relations/relationsside.h"

class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;
class ContractPanel;
namespace ui {
class DataGrid;
}

// 合同管理: every supplier contract and every customer contract, one tab each, newest first, with the panel
// that adds, changes and deletes them; each list keeps the search filter last set on it.
class ThtglForm : public QDialog {
    Q_OBJECT
public:
    explicit ThtglForm(QWidget* parent = nullptr);

    QToolBar* ToolBar1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;   // 增加
    QToolButton* SpeedButton2 = nullptr;   // 修改
    QToolButton* SpeedButton3 = nullptr;   // 删除
    QToolButton* SpeedButton4 = nullptr;   // 查找
    QToolButton* SpeedButton5 = nullptr;   // 退出
    QTabWidget* PageControl1 = nullptr;    // 供货商 / 客户
    ui::DataGrid* DBGrid1 = nullptr;       // supplier contracts
    ui::DataGrid* DBGrid2 = nullptr;       // customer contracts
    ContractPanel* Panel = nullptr;        // Panel->Edit2 is the party, Panel->SpeedButton6 its picker

    // The opener's part after its right check.
    void OpenContracts();
    // The side of the tab shown.
    const RelationsSide& side() const;

    void PageControl1Change();    // T
    void GridRowChanged();        // K: a click or a move in the shown grid
    void SpeedButton6Click();     // the party picker of the shown side
    void SpeedButton1Click();     // 增加
    void SpeedButton2Click();     // 修改
    void SpeedButton3Click();     // 删除
    void SpeedButton4Click();     // 查找
    void SpeedButton5Click();     // 退出
    void BitBtn1Click();          // 保存 (S)
    // After the search dialog set a side's filter: the panel follows that list.
    void SearchApplied();

protected:
    void reject() override;

private:
    void FollowShownList();
    void CloseLists();
};

void OpenHtgl();
