#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// 生产加工查询: what audited production orders made (生产产品查询) and consumed (配料信息查询) over a
// period of 开单日期, each tab in a summary and a detail view with lower grids following a click, and a
// printout of the tab's current view. Reads only; pending orders never show.
class TsccxForm : public QDialog {
    Q_OBJECT
public:
    explicit TsccxForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    // ---- 生产产品查询
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QLineEdit* Edit1 = nullptr;            // 产品编号或名称：
    QPushButton* BitBtn2 = nullptr;        // 查询
    QPushButton* SpeedButton1 = nullptr;   // 全部
    QPushButton* SpeedButton2 = nullptr;   // 打印
    QPushButton* SpeedButton4 = nullptr;   // 退出
    QRadioButton* RadioButton1 = nullptr;  // 汇总表
    QRadioButton* RadioButton2 = nullptr;  // 明细表
    QStackedWidget* PageControl2 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;       // products made
    ui::DataGrid* DBGrid2 = nullptr;       // the lines of the selected product
    ui::DataGrid* DBGrid3 = nullptr;       // every product line
    ui::DataGrid* DBGrid4 = nullptr;       // the materials of the selected line
    // ---- 配料信息查询
    ui::DateEdit* DateEdit3 = nullptr;
    ui::DateEdit* DateEdit4 = nullptr;
    QLineEdit* Edit2 = nullptr;            // 配料编号或名称：
    QPushButton* BitBtn1 = nullptr;        // 查询
    QPushButton* SpeedButton5 = nullptr;   // 全部
    QPushButton* SpeedButton6 = nullptr;   // 打印
    QPushButton* SpeedButton8 = nullptr;   // 退出
    QRadioButton* RadioButton3 = nullptr;  // 汇总表
    QRadioButton* RadioButton4 = nullptr;  // 明细表
    QStackedWidget* PageControl3 = nullptr;
    ui::DataGrid* DBGrid5 = nullptr;       // materials used
    ui::DataGrid* DBGrid6 = nullptr;       // the uses of the selected material
    ui::DataGrid* DBGrid7 = nullptr;       // every material use

    // The opener's preparation: this month on both tabs, texts empty, summaries chosen, every view empty.
    void OpenWindow();

    void BitBtn2Click();       // 查询 (products)
    void SpeedButton1Click();  // 全部 (products)
    void BitBtn1Click();       // 查询 (materials)
    void SpeedButton5Click();  // 全部 (materials)
    void DBGrid1CellClick();
    void DBGrid3CellClick();
    void DBGrid5CellClick();
    void SpeedButton2Click();  // 打印 (products)
    void SpeedButton6Click();  // 打印 (materials)
    void SpeedButton4Click();  // 退出

    void reject() override;    // the close box closes the views as 退出 does

private:
    void QueryProducts(bool narrowed);
    void QueryMaterials(bool narrowed);
    void ShowProductLines(const QString& code, const QString& from, const QString& to);
    void ShowLineMaterials(qint64 lineId);
    void ShowMaterialUses(const QString& code, const QString& from, const QString& to);
    void FormClose();
};

// The opener of the command 生产查询 (cmd::kProductionQuery), run through app::runOpener.
void OpenSccx();
