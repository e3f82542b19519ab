#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
namespace ui {
class CurrencyEdit;
}

// 固定资产期初设定: the opening amount of the fixed assets, entered or changed while no increase or
// decrease exists; the finance window's asset list, both values and the totals line follow.
class TzcqcForm : public QDialog {
    Q_OBJECT
public:
    explicit TzcqcForm(QWidget* parent = nullptr);

    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 期初金额
    QLineEdit* Edit1 = nullptr;                  // 附加说明
    QPushButton* BitBtn1 = nullptr;              // 确定
    QPushButton* BitBtn2 = nullptr;              // 取消

    int IsNew = 0;   // 1 no opening row yet, 0 the row is changed
    QString PeriodStart;
    QString PeriodEnd;
    double AssetTotal = 0;
    double OpeningAssets = 0;

    // The opener: the stored opening's amount and remark (IsNew 0), or 0 and empty (IsNew 1); the period
    // and the window's two values; then shown.
    void OpenFor(const QString& periodStart, const QString& periodEnd, double assetTotal, double openingAssets);

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消
};
