#pragma once
#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// 客户借货查询: the goods customers still hold, by loan line, by customer and by product, each with the
// detail rows of the selected upper row; the way into lending, taking back and turning loans into sales.
class TkhjhglForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhjhglForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;            // 借货列表
    QWidget* TabSheet2 = nullptr;            // 按客户显示
    QWidget* TabSheet3 = nullptr;            // 按商品显示

    // ---- 借货列表
    QPushButton* SpeedButton1 = nullptr;     // 客户借货
    QPushButton* SpeedButton2 = nullptr;     // 客户还货
    QPushButton* SpeedButton3 = nullptr;     // 借转销售
    QPushButton* SpeedButton4 = nullptr;     // 高级查询
    QPushButton* SpeedButton5 = nullptr;     // 查看单据
    QPushButton* SpeedButton6 = nullptr;     // 打印
    QPushButton* SpeedButton7 = nullptr;     // 退出
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QLineEdit* Edit1 = nullptr;              // 客户名称, written by the customer picker (code 11)
    QPushButton* SpeedButton8 = nullptr;     // the customer picker
    QPushButton* BitBtn2 = nullptr;          // 查询
    ui::DataGrid* DBGrid1 = nullptr;         // outstanding loan lines (ADOQ_khjhdmx)
    QLabel* Label4 = nullptr;                // customer：product of the returns shown
    ui::DataGrid* DBGrid2 = nullptr;         // their returns (ADOQ_khhhdmx)

    // ---- 按客户显示
    QPushButton* SpeedButton10 = nullptr;    // 查看单据
    QPushButton* SpeedButton11 = nullptr;    // 打印
    QPushButton* SpeedButton12 = nullptr;    // 退出
    ui::DateEdit* DateEdit3 = nullptr;
    ui::DateEdit* DateEdit4 = nullptr;
    QLineEdit* Edit2 = nullptr;              // 客户名称, written by the customer picker (code 13)
    QPushButton* SpeedButton16 = nullptr;    // the customer picker
    QPushButton* BitBtn1 = nullptr;          // 查询
    ui::DataGrid* DBGrid3 = nullptr;         // one row per customer (ADOQ_jhdkhhz)
    QLabel* Label10 = nullptr;               // the customer whose lines are shown
    ui::DataGrid* DBGrid4 = nullptr;         // ADOQ_jhdkhhzmx

    // ---- 按商品显示
    QPushButton* SpeedButton14 = nullptr;    // 查看单据
    QPushButton* SpeedButton15 = nullptr;    // 打印
    QPushButton* SpeedButton17 = nullptr;    // 退出
    ui::DateEdit* DateEdit5 = nullptr;
    ui::DateEdit* DateEdit6 = nullptr;
    QLineEdit* Edit3 = nullptr;              // 商品名称
    QPushButton* BitBtn3 = nullptr;          // 查询
    ui::DataGrid* DBGrid5 = nullptr;         // one row per product (ADOQ_jhdsphz)
    QLabel* Label15 = nullptr;               // the product whose lines are shown
    ui::DataGrid* DBGrid6 = nullptr;         // ADOQ_jhdsphzmx

    // The opener's preparation: fields emptied, this month, the month's outstanding lines, every other
    // grid empty; shown modally.
    void OpenLoans();

    // For the windows this one prepares: the selected loan line is ADOQ_khjhdmx's current row. After
    // a take-back or a conversion, the lines read again for the first tab's period without narrowing;
    // Label4 and the returns grid follow the current line.
    void ReopenLoanLines();
    void ShowLineReturns();

    void BitBtn2Click();   // 查询 (借货列表)
    void DBGrid1CellClick();
    void BitBtn1Click();   // 查询 (按客户显示)
    void DBGrid3CellClick();
    void BitBtn3Click();   // 查询 (按商品显示)
    void DBGrid5CellClick();
    void SpeedButton8Click();   // ... (选择客户)
    void SpeedButton16Click();   // ... (选择客户)
    void SpeedButton1Click();   // 客户借货
    void SpeedButton2Click();   // 客户还货
    void SpeedButton3Click();   // 借转销售
    void SpeedButton4Click();   // 高级查询
    void SpeedButton5Click();   // 查看单据 (借货列表)
    void SpeedButton10Click();  // 查看单据 (按客户显示)
    void SpeedButton14Click();  // 查看单据 (按商品显示)
    void SpeedButton6Click();   // 打印 (借货列表): the listed lines
    void SpeedButton11Click();  // 打印 (按客户显示): the menu of N1 and N2 at the pointer
    void SpeedButton15Click();  // 打印 (按商品显示): the menu of N3 and N4 at the pointer
    void N1Click();   // 客户借货列表
    void N2Click();   // 客户借货明细
    void N3Click();   // 商品借货列表
    void N4Click();   // 商品借货明细

    QMenu* PopupMenu1 = nullptr;   // N1, N2
    QMenu* PopupMenu2 = nullptr;   // N3, N4
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    void SpeedButton7Click();   // 退出 (also SpeedButton12, SpeedButton17)

    void reject() override;   // the close box: left as by "退出"

private:
    // The loan note of the document of `lines`' current row; nothing when it is closed or empty.
    void ShowLoanDocument(const db::Dataset& lines);
    void ShowCustomerLines();
    void ShowProductLines();
    void CloseViews();
};

// The main window's "客户借货管理".
void OpenKhjhgl();
