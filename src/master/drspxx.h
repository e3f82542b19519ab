#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QFrame;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace db {
class Connection;
}
namespace platform {
class Workbook;
}
namespace ui {
class CategoryTree;
}

// 导入商品信息: products made in bulk from a workbook's worksheet "sheet1", all in one chosen category,
// with their opening stock in 主仓库. The whole sheet is checked first; one wrong row imports nothing.
class TdrspxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TdrspxxForm(QWidget* parent = nullptr);

    // 编号 of the chosen category; 0 until one is chosen.
    int CategoryId = 0;

    QLineEdit* Edit1 = nullptr;              // 导入文件
    QPushButton* BitBtn2 = nullptr;          // 选择Execl文件
    QLineEdit* Edit2 = nullptr;              // 商品类别 (read-only)
    QPushButton* BitBtn6 = nullptr;          // 选择商品类别
    QPushButton* BitBtn1 = nullptr;          // 导入
    QPushButton* BitBtn3 = nullptr;          // 取消
    QFrame* Panel1 = nullptr;                // the category chooser
    ui::CategoryTree* TreeView1 = nullptr;
    QPushButton* BitBtn4 = nullptr;          // 确定
    QPushButton* BitBtn5 = nullptr;          // 取消 (also Escape while the chooser shows)

    // Empties both fields, forgets the category, hides the chooser and shows the window modally.
    void Open();

    void BitBtn2Click();   // 选择Execl文件
    void BitBtn6Click();   // 选择商品类别
    void BitBtn4Click();                     // also a double click in the tree
    void BitBtn5Click();   // 取消
    void BitBtn1Click();   // 导入
    void reject() override;                  // Escape: closes the chooser first when it shows

private:
    void refreshProductList();
};

// The opener of the product list's "导入".
void OpenDrspxx();

namespace productimport {

// One product row of the sheet, as read.
struct Row {
    int sheetRow = 0;        // the row number the sheet shows
    QString code;            // A 商品编号
    QString name;            // B 商品名称
    QString unit;            // C 单位
    double quantity = 0;     // D 库存数量, and the opening stock in 主仓库 when not 0
    QString kind;            // E 商品类型
    QString model;            // F 规格型号
    QString colour;          // G 颜色
    double lowestStock = 0;  // H 最低库存
    double purchasePrice = 0;// I 预设进价, 最近进价, 成本价, the stock row's 单价
    double salePrice = 0;    // J 预设售价
    double commission = 0;   // K 提成金额
    QString maker;           // L 生产厂商
    QString remark;          // M 备注
};

struct Sheet {
    std::vector<Row> rows;   // rows 2 .. last used row, in order
    QStringList problems;    // one line per fault, with its row number; empty when every row is good
};

// The sheet the import reads: "sheet1", compared without regard to case. Throws platform::WorkbookError.
void SelectProductSheet(platform::Workbook& book);

// Reads every row below the title row of the selected sheet and checks it: an empty code, a code already
// among the products or earlier in the sheet (letters compared without regard to case, as the product
// table does), a kind other than 原材料, 半成品 or 成品, a number column holding anything but a number.
// Throws db::Error when the product table cannot be read.
Sheet ReadProductSheet(const platform::Workbook& book, db::Connection& c);

// Writes every row as a product of the category, with its stock row when the quantity is not 0, in one
// transaction: all rows or none. Throws db::Error.
void ImportProducts(db::Connection& c, const std::vector<Row>& rows, int categoryId);

// The operator's message for a sheet with problems: the first ones and how many there are.
QString ProblemsMessage(const QStringList& problems);

}  // namespace productimport
