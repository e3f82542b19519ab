#pragma once
#include <QDialog>

class QPushButton;

namespace ui {
class DataGrid;
}

// 商品售价列表: the five named sale prices of one product (ADOQ_spsj, opened by the product edit window).
class TspsjlbForm : public QDialog {
    Q_OBJECT
public:
    explicit TspsjlbForm(QWidget* parent = nullptr);

    // 1: "确定" hands the chosen price to the product edit window's preset sale price.
    int PriceListMode = 0;

    QPushButton* SpeedButton1 = nullptr;   // 修改
    QPushButton* SpeedButton2 = nullptr;   // 确定
    QPushButton* SpeedButton3 = nullptr;   // 退出
    ui::DataGrid* DBGrid1 = nullptr;

    // Lays the grid out and shows the list modally over the open query.
    void Open(int priceListMode);

    void SpeedButton1Click();   // 修改
    void SpeedButton2Click();   // 确定
    void SpeedButton3Click();   // 退出

    // However the list closes, the query closes with it.
    void done(int result) override;
};
