#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The noted quantity of one product on a reference list: added from a picker (IsNew) or changed.
class TjthckxgspForm : public QDialog {
    Q_OBJECT
public:
    explicit TjthckxgspForm(QWidget* parent = nullptr);

    QLabel* Label9 = nullptr;    // 参考进货数量： / 参考退货数量：
    QLineEdit* Edit1 = nullptr;
    QLabel* Label11 = nullptr;   // 商品编号
    QLabel* Label12 = nullptr;   // 商品名称
    QLabel* Label13 = nullptr;   // 规格型号
    QLabel* Label14 = nullptr;   // 单位
    QLabel* Label15 = nullptr;   // 当前库存
    QLabel* Label16 = nullptr;   // 颜色
    QLabel* Label17 = nullptr;   // 生产厂商 (供货商)
    QLabel* Label18 = nullptr;   // 备注
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消

    int LineMode = 0;     // 1 the purchase list, 2 the return list
    bool IsNew = false;   // added from a picker, else the list's current row changed

    void BitBtn1Click();  // 确定
};
