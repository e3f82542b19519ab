#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class TdqkccxForm;
struct StockListRow;
namespace ui {
class CurrencyEdit;
}

// 修改商品成本价: overwrites one product's moving-average cost, then has the stock window read its list again.
class TxgjjForm : public QDialog {
    Q_OBJECT
public:
    explicit TxgjjForm(QWidget* parent = nullptr);

    QLabel* Label7 = nullptr;    // 商品编号
    QLabel* Label8 = nullptr;    // 商品名称
    QLabel* Label9 = nullptr;    // 单位
    QLabel* Label10 = nullptr;   // 规格型号
    QLabel* Label11 = nullptr;   // 成本均价, "0.00"
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 新成本价, three decimals
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消

    // Which list is read again after saving: 1 all warehouses, 2 CostEditWarehouse's, 0 none.
    int CostEditMode = 0;
    QString CostEditWarehouse;
    // The window whose list is read again; none rereads nothing.
    TdqkccxForm* StockWindow = nullptr;

    // The labels and the edit from the stock list's row.
    void Fill(const StockListRow& row);

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消
};
