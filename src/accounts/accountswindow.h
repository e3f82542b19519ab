#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "accounts/accountsside.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QWidget;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// The supplier and the customer accounts window: one frame, told its side by an AccountsSide. Tab 1
// lists the audited documents of a period with the lines of the one clicked; tabs 2 to 4 (statistics
// and the account summary) are laid out here and filled by their own code through OnPrepare/OnClose.
class AccountsWindow : public QDialog {
    Q_OBJECT
public:
    explicit AccountsWindow(const AccountsSide& side, QWidget* parent = nullptr);
    const AccountsSide& side() const { return side_; }

    QTabWidget* PageControl1 = nullptr;
    std::array<QWidget*, 4> TabSheet{};

    // ---- per tab (tab order; their objectNames are the side's)
    std::array<QLineEdit*, 4> PartyEdit{};
    std::array<ui::DateEdit*, 4> FromDate{};
    std::array<ui::DateEdit*, 4> ToDate{};
    std::array<QPushButton*, 4> PickerButton{};
    std::array<QPushButton*, 4> QueryButton{};
    std::array<QPushButton*, 4> PrintButton{};
    std::array<QPushButton*, 4> ExitButton{};

    // ---- tab 1: the documents
    QPushButton* SpeedButton1 = nullptr;   // 我方付款 / 我方收款
    QPushButton* SpeedButton2 = nullptr;   // 查看单据
    QPushButton* SpeedButton3 = nullptr;   // 删除单据
    QPushButton* SpeedButton4 = nullptr;   // 整单退货
    QPushButton* SpeedButton5 = nullptr;   // 单据过滤
    QRadioButton* RadioButton1 = nullptr;  // 按日期排序
    QRadioButton* RadioButton2 = nullptr;  // 按类型排序
    QGroupBox* GroupBox1 = nullptr;        // 往来帐务列表
    ui::DataGrid* DBGrid1 = nullptr;       // the documents
    QLabel* Label5 = nullptr;              // 单号, two blanks, party
    ui::DataGrid* DBGrid2 = nullptr;       // the lines
    QMenu* PopupMenu1 = nullptr;           // 单据过滤

    // ---- tabs 2 and 3: 高级查询, 汇总表 / 流水表 over two grids each
    std::array<QPushButton*, 2> AdvancedQueryButton{};
    std::array<QRadioButton*, 2> SummaryChoice{};
    std::array<QRadioButton*, 2> LinesChoice{};
    std::array<QStackedWidget*, 2> StatisticsPages{};
    std::array<ui::DataGrid*, 2> SummaryGrid{};
    std::array<ui::DataGrid*, 2> LinesGrid{};
    // ---- the customer's tab 2: the lines of the summary's current product
    QLabel* Label10 = nullptr;                 // that product's name
    ui::DataGrid* ProductLinesGrid = nullptr;  // DBGrid4
    // ---- tab 4
    ui::DataGrid* AccountGrid = nullptr;

    // What the later tabs and actions plug in (their own registrations fill these).
    std::vector<std::function<void()>> OnPrepare;   // reset a tab at each opening
    std::vector<std::function<void()>> OnClose;     // drop its filters and close its datasets
    std::function<void()> ViewDocument;             // 查看单据 on the current row
    std::function<void()> DeleteDocument;           // 删除单据, after the right check
    std::function<void()> ReturnWholeDocument;      // 整单退货, after the right check

    // The opener's preparation: every field, period, choice and list reset; the first tab shown.
    void Prepare();
    // Prepare, then the caption, then shown modally.
    void Open(const QString& caption);

    // The current document of the list, when it is open and has rows.
    struct Document {
        QString number, party, kind, warehouse;
    };
    std::optional<Document> CurrentDocument() const;
    bool HasDocumentRow() const;
    // The caption and the lines grid for the current row (the placeholder number on an empty list).
    void RefreshDocumentLines();
    // After a deletion: the list read again with its filter and order, then the caption and lines.
    void DocumentRemoved();
    // The right of the accounts command, asked before a payment, a deletion or a whole return (the
    // statistics command opens this window too); false and refused when missing.
    bool MayChangeAccounts() const;

    void BitBtn1Click();          // 查询
    void DBGrid1CellClick();      // a document clicked
    void SpeedButton1Click();     // 我方付款 / 我方收款
    void SpeedButton2Click();     // 查看单据 (and a double click)
    void SpeedButton3Click();     // 删除单据
    void SpeedButton4Click();     // 整单退货
    void SpeedButton5Click();     // 单据过滤: the menu at the mouse
    void FilterEntryClick(int entry);   // 所有单据 … 优惠单据查询 (0 … 5)
    void SpeedButton7Click();     // 打印 (the document list)
    void PickerClick(int tab);    // the party picker of a tab
    void ExitClick();             // 退出 on any tab

protected:
    void reject() override;       // the close box: the same as 退出

private:
    void CloseDatasets();
    void OpenDocumentList(const QString& from, const QString& to, bool byKind);
    void LayOutLines();

    const AccountsSide& side_;
};

// 往来帐务（供货商） / 供应商供货统计.
class TwlzwghsForm : public AccountsWindow {
    Q_OBJECT
public:
    explicit TwlzwghsForm(QWidget* parent = nullptr);
};

// 往来帐务（客户） / 客户销售统计.
class TwlzwkhForm : public AccountsWindow {
    Q_OBJECT
public:
    explicit TwlzwkhForm(QWidget* parent = nullptr);
};

// The preparations the management windows call before showing the windows themselves.
void PrepareSupplierAccountsWindow();
void PrepareCustomerAccountsWindow();
// Prepared, captioned and shown modally (the openers; the right is the caller's).
void OpenSupplierAccountsWindow(const QString& caption);
void OpenCustomerAccountsWindow(const QString& caption);
