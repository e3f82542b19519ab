#pragma once
#include <QDialog>
#include <QPoint>
#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace ui {
class CategoryTree;
class DataGrid;
}  // namespace ui

// 配料内容: composes one product's bill of materials in the working copy [临时配料单] and stores it whole.
class TplnrForm : public QDialog {
    Q_OBJECT
public:
    explicit TplnrForm(QWidget* parent = nullptr);

    // 商品信息
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;            // 商品编号
    QPushButton* SpeedButton1 = nullptr;   // the magnifier: shows or hides the product picker
    QLabel* Label11 = nullptr;             // 商品名称 (part of the save's check)
    QLabel* Label12 = nullptr;             // 单位
    QLabel* Label13 = nullptr;             // 型号规格
    QLabel* Label14 = nullptr;             // 备注信息

    // 详细配料信息: the chosen material
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* Edit2 = nullptr;            // 查找配料
    QPushButton* BitBtn1 = nullptr;        // 加入配料清单
    QLabel* Label15 = nullptr;             // 配料编号 (what 加入配料清单 adds)
    QLabel* Label16 = nullptr;             // 配料名称
    QLabel* Label17 = nullptr;             // 单位
    QLabel* Label18 = nullptr;             // 规格型号

    QPushButton* BitBtn2 = nullptr;        // 修改配料
    QPushButton* BitBtn3 = nullptr;        // 删除配料
    QPushButton* BitBtn4 = nullptr;        // 保存配料单
    QPushButton* BitBtn5 = nullptr;        // 退出

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;          // 选择配料
    QWidget* TabSheet2 = nullptr;          // 配料分类
    QWidget* TabSheet3 = nullptr;          // 操作说明
    ui::DataGrid* DBGrid1 = nullptr;       // materials (ADODS_xzpl)
    ui::CategoryTree* TreeView1 = nullptr;
    ui::DataGrid* DBGrid2 = nullptr;       // materials of a category (ADODS_plfl)
    QPlainTextEdit* Memo1 = nullptr;       // operating instructions

    QGroupBox* GroupBox3 = nullptr;        // （name）的已有配料
    ui::DataGrid* DBGrid3 = nullptr;       // the working copy (ADODS_tmppld)

    // The product picker, hidden until called.
    QFrame* Panel1 = nullptr;
    QLineEdit* Edit3 = nullptr;            // 查找商品
    ui::DataGrid* DBGrid4 = nullptr;       // ADODS_xzcp
    QPushButton* BitBtn6 = nullptr;        // 确定
    QPushButton* BitBtn7 = nullptr;        // 取消 (also Esc)

    // The bill-of-materials window's "添加配料" for its current product: lists opened, the product's stored
    // lines copied into the working copy, shown.
    void OpenEditor(const QString& productCode);

    void Edit1Change();   // typing in 商品编号
    void SpeedButton1Click();   // the magnifier
    void Edit3Change();   // 查找商品
    void BitBtn6Click();   // the picker's 确定, or a double click in it
    void BitBtn7Click();   // the picker's 取消, or Esc
    void Edit2Change();   // 查找配料
    void DBGrid1CellClick();   // a click in 选择配料
    void DBGrid2CellClick();   // a click in 配料分类
    void TreeView1MouseDown(const QPoint& viewportPos);   // the category tree
    void BitBtn1Click();   // 加入配料清单, or a double click on a material
    void BitBtn2Click();   // 修改配料, or a double click on a working line
    void BitBtn3Click();   // 删除配料
    // 保存配料单: stores the working copy and closes; false when a check refused it or the write failed.
    bool BitBtn4Click();
    // The save's checks and writes, and the bill-of-materials window's lines shown again; the editor stays.
    bool SaveBill();
    void BitBtn5Click();   // 退出

    void reject() override;   // lists closed, nothing stored (the close box asks first, as 退出)

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProduct(const QString& code);
    void chooseMaterial(const QString& code, bool blankWhenMissing);
    void showPicker(bool on);
    void placePicker();
    void closeLists();
    void setCodeText(const QString& code);
};
