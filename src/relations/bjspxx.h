#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
namespace ui {
class CurrencyEdit;
}

// 报价商品信息: the price of one quoted product. The caller fills the labels and the price, captions the
// price label and sets IsNew and LineMode; "确定" writes the price where LineMode says, at once.
class TbjspxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TbjspxxForm(QWidget* parent = nullptr);

    // 1 adds a working line, 0 changes the current one (LineMode 1 only).
    int IsNew = 0;
    // 1: the entry windows' working lines; 2: the current row of the 我方报价 list; 3: of the 供货商报价
    // list; 0: "确定" only closes.
    int LineMode = 0;

    QLabel* Label5 = nullptr;   // 商品编号
    QLabel* Label6 = nullptr;   // 商品名称
    QLabel* Label7 = nullptr;   // 预设进价
    QLabel* Label8 = nullptr;   // 预设售价
    QLabel* Label9 = nullptr;   // the price's caption, set by the caller
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // the price, three decimals
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 退出

    // The labels, the price caption and the price offered; the focus on the price.
    void Fill(const QString& code, const QString& name, double purchasePrice, double salePrice,
              const QString& priceCaption, double price);

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 退出

private:
    void WritePrice(double price);
};
