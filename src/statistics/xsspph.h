#pragma once
#include <QDialog>
#include <QString>
#include <vector>

#include "statistics/charts.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// 商品销售排行: the products sold in a period ranked by quantity (all warehouses or one), and the product and
// customer pairs ranked the same way; each as a grid or a chart of a chosen figure, printed either way.
class TxsspphForm : public QDialog {
    Q_OBJECT
public:
    explicit TxsspphForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;   // 商品销售基本排行, 商品销售客户排行
    QTabWidget* PageControl2 = nullptr;   // page 1: 表格显示, 图形显示
    QTabWidget* PageControl3 = nullptr;   // page 2: 表格显示, 图形显示

    // page 1
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QComboBox* ComboBox1 = nullptr;       // 所有仓库, then every warehouse
    QLineEdit* Edit1 = nullptr;           // 商品名称：
    QPushButton* BitBtn1 = nullptr;       // 查询
    QPushButton* SpeedButton1 = nullptr;  // 打印
    QPushButton* SpeedButton2 = nullptr;  // 进货参考
    QPushButton* SpeedButton3 = nullptr;  // 退货参考
    QPushButton* SpeedButton4 = nullptr;  // 退出
    ui::DataGrid* DBGrid1 = nullptr;
    QComboBox* ComboBox2 = nullptr;       // 显示内容：
    QRadioButton* RadioButton1 = nullptr; // 柱状显示
    QRadioButton* RadioButton2 = nullptr; // 饼状显示
    StatChart* DBChart1 = nullptr;        // 商品销售基本排行

    // page 2
    ui::DateEdit* DateEdit3 = nullptr;
    ui::DateEdit* DateEdit4 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* BitBtn2 = nullptr;       // 查询
    QPushButton* SpeedButton5 = nullptr;  // 打印
    QPushButton* SpeedButton6 = nullptr;  // 退出
    ui::DataGrid* DBGrid2 = nullptr;
    QComboBox* ComboBox3 = nullptr;       // 显示内容：
    StatChart* DBChart2 = nullptr;        // 商品销售客户排行, always a pie

    void OpenRanking();        // the opener's steps, then the window shown modally
    void BitBtn1Click();       // the product ranking
    void BitBtn2Click();       // the customer ranking
    // The series made anew from the rows already queried: bars or a pie of the chosen figure. A chart is
    // drawn when its sub-page shows (or it prints): a year's ranking has thousands of rows, and drawing
    // them for a grid the operator reads would cost every query seconds.
    void RebuildChart1();
    void RebuildChart2();
    void SpeedButton1Click();  // 打印 (page 1): the list, or the chart while it shows
    void SpeedButton5Click();  // 打印 (page 2)
    void ExitClick();          // 退出 on either page

    // The ranking the first grid shows: ADOQ_spxsph or ADOQ_spxsphX.
    db::Dataset& ProductRows() const;
    // The series as last made (bars or pie, the points before the pie leaves out any), for tests.
    bool Chart1IsBars() const { return chart1Bars_; }
    const std::vector<ChartPoint>& Chart1Points() const { return chart1Points_; }
    const std::vector<ChartPoint>& Chart2Points() const { return chart2Points_; }

    void reject() override;    // the close box: as 退出

private:
    void SetUpGrid1();
    void SetUpGrid2();
    void DrawCharts();     // the series made into the chart whose sub-page shows
    void DiscardCharts();
    void CloseDatasets();

    db::Dataset* productRows_ = nullptr;
    bool chart1Bars_ = true;
    std::vector<ChartPoint> chart1Points_;
    std::vector<ChartPoint> chart2Points_;
    bool chart1Drawn_ = true, chart2Drawn_ = true;
};

void OpenXsspph();
