#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TkcbjForm;
namespace db {
class Dataset;
}

// 修改商品库存下限: a product's lower stock limit, which holds in each of its warehouses.
class TkcbjxgspForm : public QDialog {
    Q_OBJECT
public:
    explicit TkcbjxgspForm(QWidget* parent = nullptr);

    QLabel* Label10 = nullptr;   // 库存下限 now
    QLabel* Label11 = nullptr;   // 商品编号, the key of the update
    QLabel* Label12 = nullptr;   // 商品名称
    QLabel* Label13 = nullptr;   // 规格型号
    QLabel* Label14 = nullptr;   // 单位
    QLabel* Label15 = nullptr;   // 当前库存 in the row's warehouse
    QLabel* Label16 = nullptr;   // 颜色
    QLabel* Label17 = nullptr;   // 生产厂商
    QLabel* Label18 = nullptr;   // 备注
    QLineEdit* Edit1 = nullptr;  // 新库存下限
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消

    // The window whose list is read again after the update; none rereads nothing.
    TkcbjForm* AlertWindow = nullptr;

    // From the alert row and the product's maker and remark.
    void Fill(const db::Dataset& alertRow, const QString& maker, const QString& remark);

    void BitBtn1Click();   // 确定: the new limit checked, stored, the alert list read again
};
