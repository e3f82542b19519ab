#pragma once
#include <QDialog>
#include <QString>
#include <optional>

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
};
std::optional<LineProduct> ReadLineProduct(const QString& code);

// Where the line dialog writes (LineMode).
enum LineTarget : int {
    kBasketLine = 1,    // a line of the add-items basket [临时新增单据]
    kWorkingLine = 2,   // a working line of the purchase receipt [临时单据]
    kPendingLine = 3,   // a stored line of the selected pending receipt
};

// 商品信息: one purchase line's price and quantity. Whoever shows it fills the display fields, the price
// and the quantity and sets LineMode, IsNew and OldLineAmount.
class TcgjhxgspForm : public QDialog {
    Q_OBJECT
public:
    explicit TcgjhxgspForm(QWidget* parent = nullptr);

    int LineMode = 0;            // LineTarget
    int IsNew = 0;               // 1 appends a line, 0 changes the current one
    double OldLineAmount = 0;    // 总金额 of the line before the edit; 0 when adding

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;     // the line
    QWidget* TabSheet2 = nullptr;     // 进货该商品记录
    QLabel* Label11 = nullptr;        // 商品编号
    QLabel* Label12 = nullptr;        // 商品名称
    QLabel* Label13 = nullptr;        // 规格型号
    QLabel* Label14 = nullptr;        // 单位
    QLabel* Label15 = nullptr;        // 生产厂商
    QLabel* Label16 = nullptr;        // 颜色
    QLabel* Label17 = nullptr;        // 当前库存
    QLabel* Label18 = nullptr;        // 备注
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 参考进价, three decimals
    QLineEdit* Edit1 = nullptr;                  // 数量
    ui::DataGrid* DBGrid1 = nullptr;             // the purchase history
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消

    // The display fields from the product, the stock label as given, the price and the quantity text.
    void Fill(const LineProduct& p, const QString& stockText, double price, const QString& quantityText);
    // With the history: the larger dialog with the tab "进货该商品记录" over the product's purchases.
    void ShowHistory(bool on);

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消

protected:
    void done(int result) override;

private:
    void writeLine(double price, double quantity, double amount);
};

// Shows the dialog for a product just created in the product edit window (LineMode 1 from the add-items
// window, 2 from the receipt window).
void ShowLineDialogForNewProduct(int lineMode, const QString& code, const QString& stockText, double price);
