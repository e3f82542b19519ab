#pragma once
#include <QDialog>
#include <QString>

class QGroupBox;
class QPushButton;
class QRadioButton;
namespace ui {
class DataGrid;
}

// 产品配料: the finished and semi-finished products with the stored bill of materials of the current one;
// opens the editor and the line dialog, deletes single lines, and adds, changes and deletes products
// through the product edit window.
class TcpplForm : public QDialog {
    Q_OBJECT
public:
    explicit TcpplForm(QWidget* parent = nullptr);

    QPushButton* SpeedButton1 = nullptr;   // 添加产品
    QPushButton* SpeedButton2 = nullptr;   // 修改产品
    QPushButton* SpeedButton3 = nullptr;   // 删除产品
    QPushButton* SpeedButton4 = nullptr;   // 退出
    QGroupBox* GroupBox1 = nullptr;        // 成品半成品信息
    QRadioButton* RadioButton1 = nullptr;  // 全部产品
    QRadioButton* RadioButton2 = nullptr;  // 成品
    QRadioButton* RadioButton3 = nullptr;  // 半成品
    ui::DataGrid* DBGrid1 = nullptr;       // products (ADODS_cp)
    QPushButton* BitBtn1 = nullptr;        // 添加配料
    QPushButton* BitBtn2 = nullptr;        // 修改配料
    QPushButton* BitBtn3 = nullptr;        // 删除配料
    QGroupBox* GroupBox2 = nullptr;        // 原材料信息 / （name）原材料信息
    ui::DataGrid* DBGrid2 = nullptr;       // the current product's stored lines (ADOQ_cppl)

    // The opener's preparation: every finished and semi-finished product, the first one's lines, shown.
    void OpenWindow();
    // The lower half for the current product of the product list.
    void ShowMaterialLines();
    // After the product edit window saved a product for this window: the list read again under its kind
    // filter, its first product current, and the grids laid out.
    void ProductSaved();
    // True while the product list is open and has a current product.
    bool HasCurrentProduct() const;
    QString CurrentProductCode() const;
    QString CurrentProductName() const;

    void SpeedButton1Click();   // 添加产品
    void SpeedButton2Click();   // 修改产品
    void SpeedButton3Click();   // 删除产品
    void SpeedButton4Click();   // 退出
    void RadioButton1Click();   // 全部产品
    void RadioButton2Click();   // 成品
    void RadioButton3Click();   // 半成品
    void DBGrid1CellClick();   // a click on a product row
    void BitBtn1Click();   // 添加配料, or a double click on a product row
    void BitBtn2Click();   // 修改配料, or a double click on a line
    void BitBtn3Click();   // 删除配料

    void reject() override;   // the close box: filter cleared, lists closed

private:
    void setKinds(int kinds);
    void layOutGrids();
    void FormClose();
};

// The opener of the command 产品配料 (cmd::kRecipe). Run it through app::runOpener, which checks the right
// first, as the main window and the production order's "新配料单添加" do.
void OpenCppl();
