#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct TradeLine;
namespace ui {
class DataGrid;
}

// 零售销售: the counter. Codes typed or scanned into the code field (Enter) become lines at the preset
// sale price in [临时销售单]; a sale is held and taken up again, or checked out: paid in the payment
// dialog, stored audited and posted in one transaction, and its 58 mm receipt previewed.
class TposxsForm : public QDialog {
    Q_OBJECT
public:
    explicit TposxsForm(QWidget* parent = nullptr);

    // 1: the lines were taken up from the held sale whose number is shown; checkout and a new hold
    // replace it. 0: a new sale.
    int ResumedSale = 0;

    QLineEdit* Edit1 = nullptr;          // 客户
    QPushButton* SpeedButton1 = nullptr; // 选择客户
    QComboBox* ComboBox1 = nullptr;      // 仓  库
    QComboBox* ComboBox2 = nullptr;      // 经 办 人
    QLabel* Label7 = nullptr;            // 单号：<number>
    QLabel* Label12 = nullptr;           // 收银员
    QLineEdit* Edit4 = nullptr;          // 备    注
    QLineEdit* Edit2 = nullptr;          // 请输入商品编号 (Enter adds the line)
    QLineEdit* Edit3 = nullptr;          // 数量 for the next code
    QLabel* Label11 = nullptr;           // 总计金额, "0.00"
    ui::DataGrid* DBGrid1 = nullptr;     // the working lines
    QPushButton* BitBtn1 = nullptr;      // 添加商品
    QPushButton* BitBtn2 = nullptr;      // 修改商品 (also a double click on the lines)
    QPushButton* BitBtn3 = nullptr;      // 删除商品
    QPushButton* BitBtn4 = nullptr;      // 全部删除
    QPushButton* BitBtn5 = nullptr;      // 挂单
    QPushButton* BitBtn6 = nullptr;      // 解挂
    QPushButton* BitBtn7 = nullptr;      // 结帐
    QPushButton* BitBtn8 = nullptr;      // 退出

    // The opener's preparation (lists, defaults, the next number, empty lines), then shown modally.
    void OpenSale();
    // The total shown again as the exact sum of the lines' 总金额, after any change of the lines.
    void LinesChanged();
    // The resume dialog's "选中": the held sale's lines (in the order given) become the working lines,
    // with its number and remark; ResumedSale 1.
    void TakeUpHeldSale(const QString& number, const QString& remark, const std::vector<TradeLine>& lines);
    // The number the window shows.
    QString ShownNumber() const;
    // The exact sum of the working lines' 总金额.
    double LinesTotal() const;

    void Edit2Enter();           // a code confirmed with Enter
    void SpeedButton1Click();    // 选择客户
    void BitBtn1Click();         // 添加商品
    void BitBtn2Click();         // 修改商品
    void BitBtn3Click();         // 删除商品
    void BitBtn4Click();         // 全部删除
    void BitBtn5Click();         // 挂单
    void BitBtn6Click();         // 解挂
    void BitBtn7Click();         // 结帐
    void BitBtn8Click();         // 退出

protected:
    void reject() override;   // a close asked for by the program: the lines closed, nothing asked

private:
    // Checkout steps 2 to 12: the checks, the payment, the store, the receipt. False when refused,
    // cancelled or failed; the lines and state are then as they were.
    bool CheckOut(const QString& noWarehouseText);
    void EmptyLines();
    void StartNewSale();
    void ShowNextNumber();
    bool hasLines() const;
};

// The main window's "POS销售".
void OpenPosxs();
