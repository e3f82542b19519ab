#pragma once
#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class StatChart;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// 业务业绩统计, the second page of the salesperson sales statistics: a period and a salesperson, the
// performance table 业务员业绩 rebuilt by "查询" with the customers behind the current row below it, the
// bar chart of the net totals, and two printouts.
class SalespersonPerformancePage : public QWidget {
    Q_OBJECT
public:
    explicit SalespersonPerformancePage(QWidget* parent = nullptr);

    ui::DateEdit* DateEdit3 = nullptr;
    ui::DateEdit* DateEdit4 = nullptr;
    QComboBox* ComboBox2 = nullptr;        // 所有业务员, then every employee
    QPushButton* BitBtn2 = nullptr;        // 查询
    QPushButton* SpeedButton5 = nullptr;   // 打印: the menu at the mouse
    QPushButton* SpeedButton6 = nullptr;   // 退出
    QMenu* PopupMenu2 = nullptr;           // 业务员业绩统计 / 业务员业绩明细
    QTabWidget* PageControl3 = nullptr;    // 表格显示 / 图形显示
    ui::DataGrid* DBGrid6 = nullptr;       // 业务员业绩
    QLabel* Label8 = nullptr;              // the current salesperson
    ui::DataGrid* DBGrid7 = nullptr;       // their customers
    StatChart* Chart1 = nullptr;           // 员工销售额分析

    std::function<void()> onExit;          // the window's 退出

    // The opening: employees listed, the current month, 所有业务员, 业务员业绩 emptied, both lists open
    // and empty, the chart empty. Throws db::Error.
    void Prepare();
    // The lists closed and the chart's series released.
    void Close();

    void BuildSalespersonPerformance();    // 查询
    void ShowDetail();                     // caption and customers of the current row
    void SpeedButton5Click();
    void PrintPerformance();               // 业务员业绩统计
    void PrintPerformanceDetail();         // 业务员业绩明细: nothing on an empty table
};
