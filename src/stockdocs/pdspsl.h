#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// 盘点数量: the counted quantity of one product. Its "确定" writes the count into [临时盘点商品] itself
// (a new line with the book quantity, or the count of the line there) and says so by `counted`, on
// which the stocktaking window locks its warehouse and date.
class TpdspslForm : public QDialog {
    Q_OBJECT
public:
    explicit TpdspslForm(QWidget* parent = nullptr);

    QLabel* Label5 = nullptr;   // 商品编号
    QLabel* Label6 = nullptr;   // 商品名称
    QLabel* Label7 = nullptr;   // 库存数量 (the book quantity)
    QLineEdit* Edit1 = nullptr; // 盘点数量
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消

    bool IsNew = false;   // adds a working line; otherwise replaces the count of the one there

    // The three labels and the proposed count; the book quantity is kept as given.
    void Fill(const QString& code, const QString& name, double bookQuantity, double proposed);

    void BitBtn1Click();
    void BitBtn2Click();

Q_SIGNALS:
    void counted();

private:
    double bookQuantity_ = 0;
};
