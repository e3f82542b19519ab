#pragma once
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
namespace ui {
class CurrencyEdit;
}

// 单据审核确认: audits the pending purchase receipt selected in the receipt window. The difference
// between due and paid is settled, the header becomes "已审核" and the receipt posts (payable, cash,
// products and stock) dated with the day of the audit, all in one transaction.
class TcgjhdjshForm : public QDialog {
    Q_OBJECT
public:
    explicit TcgjhdjshForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;   // 待审核单据信息
    QLabel* Label11 = nullptr;        // 单据编号
    QLabel* Label12 = nullptr;        // 供 货 商
    QLabel* Label13 = nullptr;        // 开单日期
    QLabel* Label14 = nullptr;        // 仓库名称
    QLabel* Label15 = nullptr;        // 经 办 人
    QLabel* Label16 = nullptr;        // 操 作 员
    QLabel* Label17 = nullptr;        // 原始单号
    QLabel* Label18 = nullptr;        // 备    注
    QLabel* Label19 = nullptr;        // 应付金额 "…元"
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 实付金额
    QPushButton* BitBtn1 = nullptr;   // 审核通过
    QPushButton* BitBtn2 = nullptr;   // 取消

    // Filled from the pending list's current row and shown; nothing happens when the list is closed or empty.
    void OpenAudit();

    void BitBtn1Click();   // 审核通过
    void BitBtn2Click();   // 取消

private:
    double due_ = 0;
};
