#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui {
class CurrencyEdit;
}

// What "资产增加" and "资产减少" share: an amount, a handler and a remark written as one signed row of
// 固定资产; the finance window's asset list, total and totals line follow. No money moves.
class AssetMoveForm : public QDialog {
    Q_OBJECT
public:
    struct Shape {
        const char* objectName;
        QString title;          // "资产增加"
        QString amountCaption;  // "增加金额："
        QString kind;           // 固定资产.类型
        int sign;               // +1 an increase, -1 a decrease
    };
    explicit AssetMoveForm(const Shape& shape, QWidget* parent = nullptr);

    ui::CurrencyEdit* CurrencyEdit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;          // 经办人
    QLineEdit* Edit1 = nullptr;              // 附加说明
    QPushButton* BitBtn1 = nullptr;          // 确定
    QPushButton* BitBtn2 = nullptr;          // 取消

    QString PeriodStart;
    QString PeriodEnd;
    double AssetTotal = 0;
    double OpeningAssets = 0;

    // The opener: every employee with none chosen, amount 0, remark empty, the page's period and the
    // window's two values; then shown.
    void OpenFor(const QString& periodStart, const QString& periodEnd, double assetTotal, double openingAssets);

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消

private:
    Shape shape_;
};
