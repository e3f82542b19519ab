#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// 生产加工: the production order window. The tab 产品生产单 enters one order in [临时生产单] and saves it
// pending or audited under a "JG" number; the tab 待审核生产单(订单) lists the pending orders (searched,
// viewed, printed), changes their lines, deletes them and audits them through TscjgdjshForm.
class TscjgForm : public QDialog {
    Q_OBJECT
public:
    explicit TscjgForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;          // 产品生产单
    QComboBox* ComboBox1 = nullptr;        // 收货仓库
    ui::DateEdit* DateEdit1 = nullptr;     // 开单日期
    QLabel* Label2 = nullptr;              // 单号：<next number>
    ui::DataGrid* DBGrid1 = nullptr;       // the working lines
    QComboBox* ComboBox2 = nullptr;        // 经办人
    QLineEdit* Edit1 = nullptr;            // 备注
    QPushButton* BitBtn1 = nullptr;        // 加工产品添加
    QPushButton* BitBtn2 = nullptr;        // 新配料单添加
    QPushButton* SpeedButton8 = nullptr;   // 修改
    QPushButton* SpeedButton9 = nullptr;   // 删除
    QPushButton* SpeedButton10 = nullptr;  // 打印
    QPushButton* BitBtn3 = nullptr;        // 保存
    QPushButton* BitBtn4 = nullptr;        // 退出

    QWidget* TabSheet2 = nullptr;          // 待审核生产单(订单)
    QLineEdit* Edit2 = nullptr;            // 请输入单据相关信息进行查询：
    QPushButton* BitBtn5 = nullptr;        // 查询
    ui::DataGrid* DBGrid2 = nullptr;       // the pending orders
    ui::DataGrid* DBGrid3 = nullptr;       // the lines of the selected order
    QPushButton* SpeedButton2 = nullptr;   // 查看单据
    QPushButton* SpeedButton3 = nullptr;   // 删除单据
    QPushButton* SpeedButton4 = nullptr;   // 单据审核
    QPushButton* SpeedButton6 = nullptr;   // 打印
    QPushButton* SpeedButton7 = nullptr;   // 退出
    QPushButton* SpeedButton11 = nullptr;  // 新增商品
    QPushButton* SpeedButton12 = nullptr;  // 修改商品
    QPushButton* SpeedButton13 = nullptr;  // 删除商品

    // The opener's preparation: lists, defaults, today's number, empty lines, the entry tab; shown modally.
    void OpenWindow();
    void ShowNextNumber();

    void BitBtn1Click();       // 加工产品添加
    void BitBtn2Click();       // 新配料单添加
    void SpeedButton8Click();  // 修改, also a double click on a line
    void SpeedButton9Click();  // 删除
    void SpeedButton10Click(); // 打印
    void BitBtn3Click();       // 保存
    void BitBtn4Click();       // 退出

    // The pending list read again (its search kept), then the lines of its current order.
    void ReopenPendingList();
    // The lines grid for the pending list's current order (empty without one).
    void RefreshPendingLines();
    void BitBtn5Click();       // 查询
    void SpeedButton2Click();  // 查看单据, also a double click on an order
    void SpeedButton3Click();  // 删除单据
    void SpeedButton4Click();  // 单据审核
    void SpeedButton6Click();  // 打印
    void SpeedButton7Click();  // 退出
    void SpeedButton11Click(); // 新增商品
    void SpeedButton12Click(); // 修改商品, also a double click on a line
    void SpeedButton13Click(); // 删除商品

    void reject() override;   // datasets closed (the close box asks first, as 退出)

private:
    // The checks from the warehouse on, the state, the confirmation and the save; false when refused,
    // abandoned or failed.
    bool SaveOrder();
    void ResetLines();
    bool hasPendingOrder() const;
    bool hasPendingLine() const;
    void FormClose();
};

// The opener of the command 产品加工 (cmd::kProduction), run through app::runOpener.
void OpenScjg();
