#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
struct LineProduct;

// Where the line dialog writes (LineMode).
enum WriteOffLineTarget : int {
    kPickedWriteOffLine = 1,    // a line of the picker's [临时新增报损单]
    kWorkingWriteOffLine = 2,   // the selected working line of [临时报损单]
};

// 商品信息: the quantity and remark of one loss or overflow line. The caller fills the labels and the
// two fields, sets the caption, LineMode and IsNew, and shows it.
class TbsbyxgspForm : public QDialog {
    Q_OBJECT
public:
    explicit TbsbyxgspForm(QWidget* parent = nullptr);

    int LineMode = 0;        // WriteOffLineTarget; 0: "确定" changes nothing
    bool IsNew = false;      // with LineMode 1: append a picked line, else change the selected one

    QLabel* Label11 = nullptr;   // 商品编号
    QLabel* Label12 = nullptr;   // 商品名称
    QLabel* Label13 = nullptr;   // 规格型号
    QLabel* Label14 = nullptr;   // 单位
    QLabel* Label15 = nullptr;   // 生产厂商
    QLabel* Label16 = nullptr;   // 颜色
    QLabel* Label17 = nullptr;   // 当前库存
    QLabel* Label18 = nullptr;   // the product's own remark
    QLineEdit* Edit1 = nullptr;  // 数量
    QLineEdit* Edit2 = nullptr;  // the line's remark
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消

    // The labels from the product, the stock label as given, and the two fields.
    void Fill(const LineProduct& p, const QString& stockText, const QString& quantityText, const QString& remark);

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消

private:
    void writeLine(double quantity, const QString& remark);
};
