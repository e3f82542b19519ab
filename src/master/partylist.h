#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QToolBar;
class QToolButton;

namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
}
class PartyQueryForm;
class PartyReportForm;

// What the four party list windows share: the whole table in a read-only grid with adding, changing,
// deleting, searching, showing all, printing and leaving. The dataset is open only while the window is.
class PartyListForm : public QDialog {
    Q_OBJECT
public:
    QToolBar* ToolBar1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;   // 增加
    QToolButton* SpeedButton2 = nullptr;   // 修改
    QToolButton* SpeedButton3 = nullptr;   // 删除
    QToolButton* SpeedButton4 = nullptr;   // 查找
    QToolButton* SpeedButton5 = nullptr;   // 全部
    QToolButton* SpeedButton6 = nullptr;   // 打印
    QToolButton* SpeedButton7 = nullptr;   // 退出
    ui::DataGrid* DBGrid1 = nullptr;

    void SpeedButton1Click();   // 增加
    void SpeedButton2Click();   // 修改
    void SpeedButton3Click();   // 删除
    void SpeedButton4Click();   // 查找
    void SpeedButton5Click();   // 全部
    void SpeedButton6Click();   // 打印
    void SpeedButton7Click();   // 退出
    void DBGrid1DblClick();   // the list: as 修改

    // What every opener does after its right check: open the list, lay the grid out, show modally.
    void OpenList();
    // Titles centred, 编号 hidden, the widths and hidden columns of the list; also after every save.
    void ApplyGridLayout();

    db::Dataset& dataset() const;
    bool hasCurrentRow() const;
    // The close box leaves as "退出" does, without its accept.
    void reject() override;

protected:
    struct Setup {
        QString title;
        std::function<db::Dataset&()> dataset;
        QString nameColumn;
        std::vector<int> widths;              // columns 1 to n
        std::vector<int> hiddenColumns;       // positions besides 编号 (0)
        QString reservedName;                 // empty: no reserved row
        QString reservedRefusal;
        QString deleteQuestion;
        bool countOnPrintout = true;
    };
    PartyListForm(Setup setup, QWidget* parent);

    virtual void OpenEditForNew() = 0;
    virtual void OpenEditForCurrent() = 0;
    virtual PartyQueryForm& queryWindow() = 0;
    virtual PartyReportForm& reportWindow() = 0;
    // Why the current row may not go although its name is not reserved; empty when it may.
    virtual QString DeletionRefusal() { return {}; }

private:
    void Leave();
    Setup setup_;
};
