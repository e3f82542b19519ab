#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui {
class CurrencyEdit;
class DateEdit;
}  // namespace ui
struct ExpenseIncomeVoucher;

// What "增加费用" and "增加收入" share: an entry of one item type, saved with its movement on the chosen
// account in one transaction, then the finance window's account list and expense page refreshed.
class ExpenseIncomeForm : public QDialog {
    Q_OBJECT
public:
    struct Shape {
        const char* objectName;
        QString title;           // "增加费用"
        QString itemTable;       // "费用项目"
        int itemKind;            // the type editor's ItemKind
        QString amountCaption;   // "费用金额："
        QString accountCaption;  // "付款帐户："
        QString entryKind;       // 费用收入.项目类型
        int sign;                // -1 an expense, +1 income
    };
    explicit ExpenseIncomeForm(const Shape& shape, QWidget* parent = nullptr);

    ui::DateEdit* DateEdit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;          // 名称 (the item type)
    QPushButton* SpeedButton1 = nullptr;     // the type editor
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;
    QComboBox* ComboBox2 = nullptr;          // 经办人
    QComboBox* ComboBox3 = nullptr;          // the account
    QLineEdit* Edit1 = nullptr;              // 备注
    QPushButton* BitBtn1 = nullptr;          // 打印
    QPushButton* BitBtn2 = nullptr;          // 保存
    QPushButton* BitBtn3 = nullptr;          // 退出

    // The finance page's period when the dialog was opened; the save rebuilds the summary for it.
    QString PeriodStart;
    QString PeriodEnd;

    // The opener: every item type, employee and account with the first of each chosen, amount 0,
    // remark empty, the period, today; then shown.
    void OpenFor(const QString& periodStart, const QString& periodEnd);
    // The item list read again from the type table, the first chosen (the type editor's 退出).
    void ReloadItems();

    // The voucher as the fields read now.
    ExpenseIncomeVoucher Voucher() const;

    void SpeedButton1Click();   // the type editor
    void BitBtn1Click();        // 打印
    void BitBtn2Click();        // 保存
    void BitBtn3Click();        // 退出

    const Shape& shape() const { return shape_; }

private:
    Shape shape_;
};
