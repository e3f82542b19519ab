#pragma once
#include <QDialog>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "data/korvexsDM.h"
#include "ui/numbercheck.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace ui {
class CurrencyEdit;
class DataGrid;
}  // namespace ui

// The product a line dialog shows, read from [商品信息].
struct LineProduct {
    QString code;
    QString name;
    QString model;
    QString unit;
    QString manufacturer;
    QString colour;
    QString remark;
    double totalStock = 0;   // 库存数量
    double lastPrice = 0;    // 最近进价
    QString picture;         // 商品图片, a file path
};
std::optional<LineProduct> ReadLineProduct(const QString& code);

// The quantity typed in a line dialog's field (empty reads 0) held to ui::checkNumber under `caption`;
// nothing, with the operator told and the focus back in the field, for a text that is no number
// ("." or "1.2.3", which the key filter lets through) or a number past the rules.
std::optional<double> ReadLineQuantity(QLineEdit* field, const QString& caption, ui::NumberSign sign);

// What sets one line dialog apart from another: its captions, whether it takes a discount rate, and
// the history it shows for a new line.
struct LineDialogSetup {
    QString priceCaption;      // beside the price CurrencyEdit1 (three decimals)
    QString quantityCaption;   // beside the quantity Edit1
    ui::NumberSign quantitySign = ui::NumberSign::Any;   // a return takes back no negative quantity
    bool discount = false;     // 打折率 (Edit2), 折后单价 (Label22), 总  计 (Label23) and 商品图片 (SpeedButton6)
    QString historyCaption;    // the history tab
    db::Dataset TkorvexsDMForm::*history = nullptr;   // the history of one product: parameter spbh; none: no history tab
    std::vector<int> historyWidths;
    QSize large;               // with the history
    QSize small;               // without it
};

// 商品信息: the price, quantity (and in sales the discount rate) of one line. Whoever shows it fills the
// display fields and the edits (Fill) and sets LineMode, IsNew and OldLineAmount; "确定" checks the
// typed values, works out the amount and hands them to the window's writeLine.
class LineDialog : public QDialog {
    Q_OBJECT
public:
    LineDialog(const LineDialogSetup& setup, QWidget* parent);

    int LineMode = 0;            // where the line goes; each dialog names its own
    int IsNew = 0;               // 1 appends a line, 0 changes the current one
    double OldLineAmount = 0;    // 总金额 of the line before the edit; 0 when adding

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;     // the line
    QWidget* TabSheet2 = nullptr;     // the history
    QLabel* Label11 = nullptr;        // 商品编号
    QLabel* Label12 = nullptr;        // 商品名称
    QLabel* Label13 = nullptr;        // 规格型号
    QLabel* Label14 = nullptr;        // 单位
    QLabel* Label15 = nullptr;        // 生产厂商
    QLabel* Label16 = nullptr;        // 颜色
    QLabel* Label17 = nullptr;        // 当前库存
    QLabel* Label18 = nullptr;        // 备注
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // price, three decimals
    QLineEdit* Edit1 = nullptr;                  // 数量
    QLineEdit* Edit2 = nullptr;                  // 打折率 (with a discount)
    QLabel* Label22 = nullptr;                   // 折后单价 (with a discount)
    QLabel* Label23 = nullptr;                   // 总  计 (with a discount)
    QPushButton* SpeedButton6 = nullptr;         // 商品图片 (with a discount)
    ui::DataGrid* DBGrid1 = nullptr;             // the history
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消

    // The display fields from the product, the stock label as given, the price, the quantity text and
    // (with a discount) the rate, shown "0.00".
    void Fill(const LineProduct& p, const QString& stockText, double price, const QString& quantityText,
              double rate = 1);
    // With the history: the larger dialog with the history tab over the product's earlier documents.
    void ShowHistory(bool on);

    void BitBtn1Click();        // 确定
    void BitBtn2Click();        // 取消
    void SpeedButton6Click();   // 商品图片
    // 折后单价 and 总  计 from the edits as typed, unrounded (empty counts as 0).
    void ShowDisplayAmounts();

    // The checked values of one confirmation.
    struct Values {
        double price = 0;
        double quantity = 0;
        double rate = 1;
        double amount = 0;   // LineAmount(price, quantity, rate)
    };

protected:
    // Writes the line where LineMode says; db::Error keeps the dialog open with its message.
    virtual void writeLine(const Values& v) = 0;
    // Appends (IsNew 1) or changes the current row of a working-table dataset; a row the database refuses
    // is taken back out of the grid, so a retry writes one line, not two.
    void writeWorkingRow(db::Dataset& lines, const Values& v);
    void done(int result) override;

private:
    std::optional<Values> readValues();
    LineDialogSetup setup_;
};
