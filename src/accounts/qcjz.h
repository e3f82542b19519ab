#pragma once
#include <QDialog>

class QPushButton;
namespace ui {
class DataGrid;
}

// 现金银行期初建帐: the accounts with their balances under 期初金额; adds an account, changes or deletes
// one while it holds nothing but its opening.
class TqcjzForm : public QDialog {
    Q_OBJECT
public:
    explicit TqcjzForm(QWidget* parent = nullptr);

    QPushButton* BitBtn1 = nullptr;          // 增加银行
    QPushButton* BitBtn2 = nullptr;          // 修改
    QPushButton* BitBtn3 = nullptr;          // 删除
    QPushButton* BitBtn4 = nullptr;          // 退出
    ui::DataGrid* DBGrid1 = nullptr;

    // The opener: the list opened and laid out, the window shown.
    void OpenOpeningBalances();
    // ADODS_xjyhqc opened again in the grid.
    void ReopenList();

    void BitBtn1Click();   // 增加银行
    void BitBtn2Click();   // 修改 (also a double-click)
    void BitBtn3Click();   // 删除
    void BitBtn4Click();   // 退出

protected:
    void reject() override;

private:
    bool hasRow() const;
};
