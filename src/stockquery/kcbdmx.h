#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QMenu;
class QPushButton;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// 商品库存明细表（name）: the movement ledger of one product (库存变动明细 as last rebuilt) over the
// product's stock in each warehouse. Shown only by the current-stock window's two "查看明细".
class TkcbdmxForm : public QDialog {
    Q_OBJECT
public:
    explicit TkcbdmxForm(QWidget* parent = nullptr);

    QPushButton* SpeedButton1 = nullptr;   // 单据过滤
    QPushButton* SpeedButton2 = nullptr;   // 查看单据
    QPushButton* SpeedButton4 = nullptr;   // 退出
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QComboBox* ComboBox1 = nullptr;        // 所在仓库: 所有仓库, then every warehouse
    QPushButton* BitBtn1 = nullptr;        // 查询
    ui::DataGrid* DBGrid1 = nullptr;       // the ledger rows
    ui::DataGrid* DBGrid2 = nullptr;       // the product's stock rows
    QMenu* PopupMenu1 = nullptr;           // 单据过滤: 所有单据 (N1), then one kind each (N2 … N12)

    // The product the window shows; set by the opening and read by 查询.
    QString LedgerProductCode;

    // What both "查看明细" do once they have their product: the warehouse list refilled, the period copied,
    // the stock rows read, the ledger rebuilt, then the window shown modally. Nothing is shown when the
    // rebuild fails.
    void ShowLedger(const QString& code, const QString& name, const QString& from, const QString& to);

    void BitBtn1Click();       // 查询: rebuilt for the window's product and period, then the warehouse chosen
    void SpeedButton4Click();  // 退出
    void SpeedButton1Click();  // 单据过滤: the menu at the pointer
    void SpeedButton2Click();  // 查看单据 (and a double click): the document of the current row
    // The rows of the documents whose number starts with `prefix`, in every warehouse; empty: every row.
    // Replaces the warehouse filter of 查询.
    void FilterByKind(const QString& prefix);

    void reject() override;    // the close box: as 退出

private:
    bool Rebuild(const QString& code, const QString& from, const QString& to);
    void CloseDatasets();
};

// "查看明细" of the current-stock window: the ledger of `code` for the statistics tab's period.
void OpenMovementLedger(const QString& code, const QString& name, const QString& from, const QString& to);
