#pragma once
#include <QDialog>
#include <QString>
#include <array>

#include "relations/relationsside.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class ContractPanel;
namespace ui {
class DataGrid;
}

// The supplier and the customer management window: one design, told its side. One party at a time: its
// contact data, audited documents with their lines, the remark, the contact log and the contracts.
class PartyManagementWindow : public QDialog {
    Q_OBJECT
public:
    explicit PartyManagementWindow(const RelationsSide& side, QWidget* parent = nullptr);
    const RelationsSide& side() const { return side_; }

    QLineEdit* Edit1 = nullptr;              // the party's name, written by the picker
    QPushButton* BitBtn2 = nullptr;          // 查询
    QPushButton* BitBtn1 = nullptr;          // 供货商信息 / 客户信息
    QPushButton* BitBtn3 = nullptr;          // 供货商帐务 / 客户帐务
    QPushButton* BitBtn4 = nullptr;          // 退出
    QGroupBox* GroupBox1 = nullptr;
    std::array<QLabel*, 7> ValueLabel{};     // name, contact, phone, address, due, paid, balance
    QLabel* Label15 = nullptr;               // 查看帐务情况
    QTabWidget* PageControl1 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;         // the documents
    ui::DataGrid* DBGrid2 = nullptr;         // the lines of the one clicked
    QPlainTextEdit* Memo1 = nullptr;         // the remark
    QPushButton* BitBtn5 = nullptr;          // 保存 (the remark)
    ui::DataGrid* DBGrid3 = nullptr;         // the contact log
    QPushButton* BitBtn6 = nullptr;          // 增加 (log)
    QPushButton* BitBtn7 = nullptr;          // 修改 (log)
    QPushButton* BitBtn8 = nullptr;          // 删除 (log)
    ui::DataGrid* DBGrid4 = nullptr;         // the contracts
    QPushButton* BitBtn9 = nullptr;          // 增加 (contract)
    QPushButton* BitBtn10 = nullptr;         // 修改 (contract)
    QPushButton* BitBtn11 = nullptr;         // 删除 (contract)
    ContractPanel* Panel = nullptr;

    // The opener's part after its right check: lists, fields and labels emptied, the first tab, shown.
    void OpenManagement();

    void Edit1Change();            // a new party name: Algorithms L
    void BitBtn2Click();           // 查询: the party picker
    void BitBtn1Click();           // the party list window, under its own right
    void BitBtn3Click();           // the accounts window (also 查看帐务情况)
    void BitBtn4Click();           // 退出
    void DBGrid1CellClick();       // the lines of the current document
    void BitBtn5Click();           // 保存 the remark
    void BitBtn6Click();           // log 增加
    void BitBtn7Click();           // log 修改 (also a double click)
    void BitBtn8Click();           // log 删除
    void BitBtn9Click();           // contract 增加
    void BitBtn10Click();          // contract 修改
    void BitBtn11Click();          // contract 删除
    void ContractRowChanged();     // a click or a move in the contract grid: the panel follows
    void SaveContractClick();      // 保存 (the panel)

protected:
    void reject() override;

private:
    QString partyName() const;
    bool partyChosen();
    void OpenContracts(const QString& party);
    void OpenLog(const QString& party);
    void OpenLines(const QString& number);
    void ShowParty(const QString& party);
    void CloseLists();
    void FillLogDialog(const QString& handler);

    const RelationsSide& side_;
};

// 供货商管理.
class TgysglForm : public PartyManagementWindow {
    Q_OBJECT
public:
    explicit TgysglForm(QWidget* parent = nullptr);
};

// 客户管理.
class TkhglForm : public PartyManagementWindow {
    Q_OBJECT
public:
    explicit TkhglForm(QWidget* parent = nullptr);
};

// The openers' parts after the right check.
void OpenGysgl();
void OpenKhgl();
