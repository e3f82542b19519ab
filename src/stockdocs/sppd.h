#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// 库存盘点: one warehouse counted into a sheet ([临时盘点商品] while entered), saved as 待应用; the second
// tab lists the sheets, posts a pending one to stock, resumes, deletes and prints them, and opens the
// not-counted list and the count history.
class TsppdForm : public QDialog {
    Q_OBJECT
public:
    explicit TsppdForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;   // 库存盘点输入
    QWidget* TabSheet2 = nullptr;   // 已盘商品查询

    // ---- entry tab
    QLabel* Label5 = nullptr;            // the sheet number
    QComboBox* ComboBox1 = nullptr;      // 盘点仓库
    ui::DateEdit* DateEdit1 = nullptr;   // 盘点日期
    QLabel* Label11 = nullptr;           // 操作员
    QLineEdit* Edit1 = nullptr;          // 备注
    QLabel* Label13 = nullptr;           // the hint
    QLineEdit* Edit2 = nullptr;          // 商品信息 search
    QPushButton* BitBtn10 = nullptr;     // 确定: count the current stock row
    ui::DataGrid* DBGrid1 = nullptr;     // the warehouse's stock rows
    ui::DataGrid* DBGrid2 = nullptr;     // the counted lines
    QPushButton* BitBtn1 = nullptr;      // 修改
    QPushButton* BitBtn2 = nullptr;      // 删除
    QPushButton* BitBtn3 = nullptr;      // 保存
    QPushButton* BitBtn4 = nullptr;      // 退出

    // ---- list tab
    QRadioButton* RadioButton1 = nullptr;   // 所有盘点单
    QRadioButton* RadioButton2 = nullptr;   // 已应用盘点单
    QRadioButton* RadioButton3 = nullptr;   // 待应用盘点单
    QPushButton* BitBtn5 = nullptr;         // 修正库存
    QPushButton* BitBtn6 = nullptr;         // 继续盘点
    QPushButton* BitBtn7 = nullptr;         // 删除
    QPushButton* BitBtn8 = nullptr;         // 退出
    ui::DataGrid* DBGrid3 = nullptr;        // the sheets
    QLabel* Label8 = nullptr;               // number of the sheet shown
    QLabel* Label9 = nullptr;               // its warehouse
    QPushButton* BitBtn11 = nullptr;        // 显示未盘商品
    QPushButton* BitBtn12 = nullptr;        // 历史盘点查询
    QPushButton* BitBtn9 = nullptr;         // 打印盘点单
    ui::DataGrid* DBGrid4 = nullptr;        // the lines of the sheet shown

    bool IsNewSheet = false;   // a new sheet; false while a resumed pending sheet is counted

    // The opener's preparation, then shown modally.
    void OpenStocktaking();

    void ComboBox1Change();
    void Edit2Change();
    void BitBtn10Click();   // count the current stock row
    void BitBtn1Click();    // 修改
    void BitBtn2Click();    // 删除 a line
    void BitBtn3Click();    // 保存
    bool SaveSheet();       // 保存's checks and save; false when refused or failed
    void BitBtn4Click();    // 退出, also the close box: asks about counted lines first
    void ChooseList();      // the three radio buttons
    void BitBtn5Click();    // 修正库存
    void BitBtn6Click();    // 继续盘点
    void BitBtn7Click();    // 删除 a sheet
    void BitBtn9Click();    // 打印盘点单
    void BitBtn11Click();   // 显示未盘商品
    void BitBtn12Click();   // 历史盘点查询
    // Label8, Label9 and the lines follow the current sheet.
    void ShowSheet();

    void reject() override;

private:
    void OpenStockList(const QString& warehouse);
    void EmptyCountedLines();
    void LockSheetFields(bool locked);
    void FreeEntryTab();
    void OpenSheetList();
    void ShowNextNumber();
    bool HasSheet() const;
    QString CurrentSheet() const;
    void CloseDatasets();
    void FollowSheet();   // the list's own signals
    bool reopening_ = false;
};

// The main window's "库存盘点".
void OpenSppd();
