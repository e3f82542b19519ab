#pragma once
#include <QDialog>

class QGroupBox;
class QPushButton;
namespace ui {
class DataGrid;
}

// 解挂: the held retail sales ([临时挂帐单]); one is taken back into the retail window or deleted. The list
// has the keyboard: arrows choose, Enter takes the sale up (as a double click does), Tab goes to the buttons.
class TjgForm : public QDialog {
    Q_OBJECT
public:
    explicit TjgForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;      // 请选择要解挂的销售单
    ui::DataGrid* DBGrid1 = nullptr;     // ADODS_tmpgzd
    QPushButton* BitBtn1 = nullptr;      // 选中 (also a double click on the list)
    QPushButton* BitBtn2 = nullptr;      // 删除
    QPushButton* BitBtn3 = nullptr;      // 退出

    // The list rebuilt from the stored held sales, then shown modally.
    void OpenHeldSales();

    void BitBtn1Click();   // 选中
    void BitBtn2Click();   // 删除
    void BitBtn3Click();   // 退出

protected:
    void showEvent(QShowEvent* event) override;   // the list takes the keyboard

private:
    bool hasRow() const;
};
