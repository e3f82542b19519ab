#pragma once
#include <QDialog>

class QPushButton;
namespace ui {
class DataGrid;
}

// 盘盈盘亏: the products of a sheet's warehouse the sheet did not count ([未盘商品], built by the caller).
class TpypkForm : public QDialog {
    Q_OBJECT
public:
    explicit TpypkForm(QWidget* parent = nullptr);

    ui::DataGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 打印
    QPushButton* BitBtn2 = nullptr;   // 返回

    // Opens the list and shows the window modally.
    void ShowList();
    void BitBtn1Click();
    void BitBtn2Click();
    void reject() override;
};

