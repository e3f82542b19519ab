#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// 加工单审核确认: the values of the pending order selected in the production window, and its audit.
// "审核通过" confirms, then audits the order in one transaction (AuditProductionOrder), reopens the
// pending list and reports "单据审核完成！"; a refused audit is shown and the dialog stays open.
class TscjgdjshForm : public QDialog {
    Q_OBJECT
public:
    explicit TscjgdjshForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;   // 待审核单据信息
    QLabel* Label11 = nullptr;        // 单据编号
    QLabel* Label12 = nullptr;        // 开单日期
    QLabel* Label13 = nullptr;        // 仓库名称
    QLabel* Label14 = nullptr;        // 经 办 人
    QLabel* Label15 = nullptr;        // 操 作 员
    QLabel* Label16 = nullptr;        // 备    注
    QLabel* Label17 = nullptr;        // 总数量
    QLabel* Label18 = nullptr;        // 总成本 "…元"
    QPushButton* BitBtn1 = nullptr;   // 审核通过
    QPushButton* BitBtn2 = nullptr;   // 取消

    // Filled from the pending list's current order and shown; nothing when the list is closed or empty.
    void OpenAudit();

    void BitBtn1Click();   // 审核通过
    void BitBtn2Click();   // 取消
};
