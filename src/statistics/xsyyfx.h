#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QWidget;
class StatChart;
namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
class DateEdit;
class SpinEdit;
}  // namespace ui

// 营业分析: the overall sheet of a period (page 综合分析), and the net purchases and sales per day and per
// month as a grid or a bar chart (pages 按日分析 and 按月分析). Modal, 772 × 498, not resizable.
class TxsyyfxForm : public QDialog {
    Q_OBJECT
public:
    explicit TxsyyfxForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;

    // ---- 综合分析
    QPushButton* BitBtn1 = nullptr;          // 打印
    QPushButton* BitBtn2 = nullptr;          // 退出
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QPushButton* BitBtn3 = nullptr;          // 统计
    QPushButton* BitBtn4 = nullptr;          // 今日统计
    QFrame* Panel1 = nullptr;                // the sheet 营业分析
    QLabel* Label1 = nullptr;                // the heading
    QLabel* Label2 = nullptr;                // 统计时间：…
    QLabel* Label3 = nullptr;                // 当前时间：…
    QLabel* Label4 = nullptr;                // the weekday
    std::vector<QLabel*> SheetValues;        // the figures in the sheet's order (SheetFigures)

    // ---- 按日分析
    QPushButton* BitBtn5 = nullptr;          // 打印
    QPushButton* BitBtn6 = nullptr;          // 退出
    ui::DateEdit* DateEdit3 = nullptr;
    ui::DateEdit* DateEdit4 = nullptr;
    QPushButton* BitBtn7 = nullptr;          // 统计
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;    // 表格显示
    QRadioButton* RadioButton2 = nullptr;    // 图表显示
    QStackedWidget* PageControl2 = nullptr;  // grid page / chart page, no tabs
    ui::DataGrid* DBGrid1 = nullptr;
    QComboBox* ComboBox1 = nullptr;          // 统计内容
    StatChart* DBChart1 = nullptr;

    // ---- 按月分析
    QPushButton* BitBtn8 = nullptr;          // 打印
    QPushButton* BitBtn9 = nullptr;          // 退出
    ui::SpinEdit* RxSpinEdit1 = nullptr;     // start year
    ui::SpinEdit* RxSpinEdit2 = nullptr;     // start month
    ui::SpinEdit* RxSpinEdit3 = nullptr;     // end year
    ui::SpinEdit* RxSpinEdit4 = nullptr;     // end month
    QPushButton* BitBtn10 = nullptr;         // 统计
    QGroupBox* RadioGroup2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;    // 表格显示
    QRadioButton* RadioButton4 = nullptr;    // 图表显示
    QStackedWidget* PageControl3 = nullptr;
    ui::DataGrid* DBGrid2 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    StatChart* DBChart2 = nullptr;

    // The opener's steps without showing the window (tests drive it from here).
    void PrepareAnalysis();
    void OpenAnalysis();

    void FillOverallSheet(const QString& start, const QString& end);
    // The text of one figure: `section` is the heading of its section (the 合计 lines belong to the
    // section above them), `caption` its caption on the sheet.
    QString SheetValue(const QString& section, const QString& caption) const;

    void BitBtn1Click();            // 打印 the sheet
    void BitBtn3Click();            // 统计
    void BitBtn4Click();            // 今日统计
    void BuildDailyAnalysis();      // 统计 of 按日分析
    void BuildMonthlyAnalysis();    // 统计 of 按月分析
    void BindAnalysisChart(StatChart* chart, db::Dataset& list, const QString& labelColumn, const QString& content);
    void ComboBox1Change();
    void ComboBox2Change();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void BitBtn5Click();            // 打印 of 按日分析
    void BitBtn8Click();            // 打印 of 按月分析
    void Quit();                    // 退出 of every page

protected:
    void reject() override;

private:
    QWidget* buildSheetPage();
    QWidget* buildDailyPage();
    QWidget* buildMonthlyPage();
    void releaseLists();
    std::vector<QString> sheetKeys_;   // "section/caption" of each figure, in order
};

// The main window's "销售营业分析".
void OpenXsyyfx();
