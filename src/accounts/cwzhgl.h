#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
namespace db {
class Connection;
class Dataset;
}  // namespace db
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// 财务报表管理: expenses and income with their summary (page 0), the cash and bank accounts with their
// movements (page 1), the fixed assets (page 2) and the statements (page 3), chosen by the buttons at the
// left edge; the page tabs are hidden. The money dialogs refresh it through its Refresh… calls after a
// save, never reaching into its grids.
class TcwzhglForm : public QDialog {
    Q_OBJECT
public:
    explicit TcwzhglForm(QWidget* parent = nullptr);

    QPushButton* SpeedButton1 = nullptr;     // 费用及收入
    QPushButton* SpeedButton2 = nullptr;     // 现金银行
    QPushButton* SpeedButton3 = nullptr;     // 固定资产
    QPushButton* SpeedButton4 = nullptr;     // 财务报表
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;

    // ---- page 0: 费用及收入
    QPushButton* BitBtn1 = nullptr;          // 增加费用
    QPushButton* BitBtn2 = nullptr;          // 增加收入
    QPushButton* BitBtn3 = nullptr;          // 打印
    QPushButton* BitBtn4 = nullptr;          // 退出
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QComboBox* ComboBox1 = nullptr;          // 全部项目 / 费用 / 收入
    QPushButton* BitBtn5 = nullptr;          // 查询
    ui::DataGrid* DBGrid1 = nullptr;         // the summary
    QLabel* Label1 = nullptr;                // "[item]明细"
    QComboBox* ComboBox2 = nullptr;          // 业务员名称
    QPushButton* BitBtn6 = nullptr;          // 查询 (the handler filter)
    ui::DataGrid* DBGrid2 = nullptr;         // the item's entries
    QMenu* PopupMenu1 = nullptr;             // the pop-up of 打印
    QAction* N1 = nullptr;                   // 费用及收入统计表
    QAction* N2 = nullptr;                   // 费用及收入明细表

    // ---- page 1: 现金银行
    QPushButton* BitBtn7 = nullptr;          // 出款
    QPushButton* BitBtn8 = nullptr;          // 进款
    QPushButton* BitBtn9 = nullptr;          // 期初建帐
    QPushButton* BitBtn10 = nullptr;         // 银行转帐
    QPushButton* BitBtn11 = nullptr;         // 打印
    QPushButton* BitBtn12 = nullptr;         // 退出
    ui::DataGrid* DBGrid3 = nullptr;         // the accounts
    ui::DateEdit* DateEdit3 = nullptr;
    ui::DateEdit* DateEdit4 = nullptr;
    QPushButton* BitBtn13 = nullptr;         // 查询
    QComboBox* ComboBox3 = nullptr;          // 经办人
    QPushButton* BitBtn14 = nullptr;         // 打印明细
    ui::DataGrid* DBGrid4 = nullptr;         // the current account's movements

    // ---- page 2: 固定资产
    QPushButton* BitBtn15 = nullptr;         // 资产增加
    QPushButton* BitBtn16 = nullptr;         // 资产减少
    QPushButton* BitBtn17 = nullptr;         // 期初建帐
    QPushButton* BitBtn18 = nullptr;         // 打印
    QPushButton* BitBtn19 = nullptr;         // 退出
    ui::DateEdit* DateEdit5 = nullptr;
    ui::DateEdit* DateEdit6 = nullptr;
    QPushButton* BitBtn20 = nullptr;         // 查询
    QLabel* Label7 = nullptr;                // the asset totals
    ui::DataGrid* DBGrid5 = nullptr;

    // ---- page 3: 财务报表 with its sub-pages 应收应付表, 经营情况表, 资产负债表
    QTabWidget* PageControl2 = nullptr;
    QPushButton* BitBtn21 = nullptr;         // 打印 (the sub-page showing)
    QPushButton* BitBtn22 = nullptr;         // 退出
    QLineEdit* Edit1 = nullptr;              // the party search
    QPushButton* BitBtn23 = nullptr;         // 查询 (the search)
    ui::DataGrid* DBGrid6 = nullptr;         // the parties
    ui::DateEdit* DateEdit7 = nullptr;
    ui::DateEdit* DateEdit8 = nullptr;
    QPushButton* BitBtn24 = nullptr;         // 查询 (the documents)
    QComboBox* ComboBox4 = nullptr;          // 所有单据 / 仅欠款单据 / 不欠款单据
    QPushButton* BitBtn25 = nullptr;         // 打印明细
    ui::DataGrid* DBGrid7 = nullptr;         // the current party's documents
    ui::DateEdit* DateEdit9 = nullptr;
    ui::DateEdit* DateEdit10 = nullptr;
    QPushButton* BitBtn26 = nullptr;         // 查询 (the operating statement)
    ui::DataGrid* DBGrid8 = nullptr;         // the operating statement
    ui::DataGrid* DBGrid9 = nullptr;         // the records behind a line
    QLabel* Label20 = nullptr;               // the balance sheet's day
    QPushButton* BitBtn27 = nullptr;         // 统计
    ui::DataGrid* DBGrid10 = nullptr;        // the balance sheet

    double AssetTotal = 0;
    double OpeningAssets = 0;

    // The opener's steps without showing the window (tests drive it from here).
    void PrepareFinance();
    void OpenFinance();

    // ---- what the money dialogs call after a save
    // The account list read again, laid out as always.
    void RefreshAccountList();
    // The summary rebuilt for the period and the page's chosen kind, the caption and detail of its first row.
    void RefreshExpensePage(const QString& periodStart, const QString& periodEnd);
    // The asset list for the period, the window's two values and the totals line.
    void RefreshAssets(const QString& periodStart, const QString& periodEnd, double assetTotal, double openingAssets);

    void ShowPage(int page);
    void BitBtn1Click();        // 增加费用
    void BitBtn2Click();        // 增加收入
    void BitBtn3Click();        // 打印: the pop-up at the mouse
    void N1Click();             // 费用及收入统计表
    void N2Click();             // 费用及收入明细表
    void BitBtn5Click();        // 查询 of page 0 (also choosing in ComboBox1)
    void DBGrid1Click();        // an item's entries
    void ComboBox2Change();     // the entries' handler filter (also its 查询)
    void BitBtn7Click();        // 出款
    void BitBtn8Click();        // 进款
    void BitBtn9Click();        // 期初建帐
    void BitBtn10Click();       // 银行转帐
    void BitBtn11Click();       // 打印
    void LoadMovements();       // a click on an account, or 查询
    void ComboBox3Change();     // the movements' handler filter
    void BitBtn14Click();       // 打印明细
    void BitBtn15Click();       // 资产增加
    void BitBtn16Click();       // 资产减少
    void BitBtn17Click();       // 期初建帐 of page 2
    void BitBtn18Click();       // 打印 of page 2
    void BitBtn20Click();       // 查询 of page 2
    void BitBtn21Click();       // 打印 of page 3
    void BitBtn23Click();       // the party search
    void LoadPartyDocuments();  // a click on a party, or 查询 beside the period
    void ComboBox4Change();     // the documents' filter
    void BitBtn25Click();       // 打印明细
    void BitBtn26Click();       // 查询: the operating statement built
    void DBGrid8Click();        // the records behind the current line
    void BitBtn27Click();       // 统计: the balance sheet built
    void Quit();                // 退出 of every page, and the close box

protected:
    void reject() override;

private:
    bool hasAccount() const;
    void LoadItemDetail(const QString& periodStart, const QString& periodEnd);
    void CloseDatasets();
    void buildStatementPages();
    void PrepareStatements();
    void showStatementDetail(db::Dataset& detail, const QString& from, const QString& to,
                             const QString& item = QString());
    QString movementsAccount_;   // whose movements the lower list shows
};

// The item kinds of ComboBox1 and the handler filters' "everyone".
inline const QString kAllItems = QStringLiteral("全部项目");
inline const QString kAllEmployees = QStringLiteral("所有员工");

// Empties 费用收入汇总 and writes one row per item name and kind among the period's entries (of `kind`
// unless it is 全部项目), in the order their newest entries are met: the signed total, exact to the cent,
// and the description from the kind's own type list. One transaction.
void RebuildExpenseIncomeSummary(db::Connection& c, const QString& periodStart, const QString& periodEnd,
                                 const QString& kind);

// The asset line: "资产总额：" total "元  期初金额：" opening "元".
QString AssetLineText(double assetTotal, double openingAssets);

// The main window's "财务综合管理".
void OpenCwzhgl();
