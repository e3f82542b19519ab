#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QTabWidget;
namespace db {
class Dataset;
}
namespace ui {
class CategoryTree;
class DataGrid;
}  // namespace ui

// The shape every stock picker shares: the products that have a stock row in one warehouse, searched by
// code or name (商品清单) or browsed by category (商品列表), each chosen product confirmed in a line
// dialog and gathered in a buffer table; "确定" hands the buffer to the window that opened it.
//
// A picker derives from it, passes its three datasets, sets its grids' columns and supplies the four
// steps that differ: how a product is confirmed, how a buffer line is changed, how the buffer is emptied
// and how it is handed over.
class StockPickerForm : public QDialog {
    Q_OBJECT
public:
    QLineEdit* Edit1 = nullptr;           // search
    QPushButton* BitBtn1 = nullptr;       // 加入所选商品
    QTabWidget* PageControl1 = nullptr;   // 商品清单, 商品列表
    ui::DataGrid* DBGrid1 = nullptr;      // the product list
    ui::CategoryTree* TreeView1 = nullptr;
    ui::DataGrid* DBGrid2 = nullptr;      // the category list
    ui::DataGrid* DBGrid3 = nullptr;      // the buffer (所选商品)
    QPushButton* BitBtn2 = nullptr;       // 修改
    QPushButton* BitBtn3 = nullptr;       // 删除
    QPushButton* BitBtn4 = nullptr;       // 确定
    QPushButton* BitBtn5 = nullptr;       // 取消

    db::Dataset& productList() const { return *products_; }
    db::Dataset& categoryList() const { return *categories_; }
    db::Dataset& buffer() const { return *buffer_; }
    // The warehouse whose stock rows the lists show.
    const QString& warehouse() const { return warehouse_; }

    void Edit1Change();   // the search field
    void TreeView1Click(const QPoint& viewportPos);
    void BitBtn1Click();   // 加入所选商品: the list on the tab in front
    void ListDblClick(ui::DataGrid* grid);
    void BitBtn2Click();   // 修改
    void BitBtn3Click();   // 删除
    void BitBtn4Click();   // 确定
    void BitBtn5Click();   // 取消
    void reject() override;   // lists closed, nothing handed over (the close box asks first, as 取消)

protected:
    StockPickerForm(db::Dataset& products, db::Dataset& categories, db::Dataset& buffer, QWidget* parent);

    // Busy cursor, tree, both lists opened with shck = warehouse, buffer emptied, search emptied, first
    // tab, caption; then shown modally.
    void OpenPicker(const QString& warehouse, const QString& caption);

    // The current row of an open, non-empty list was chosen.
    virtual void ChooseProduct(db::Dataset& list) = 0;
    // The current row of the open, non-empty buffer is to be changed.
    virtual void ChangeBufferLine() = 0;
    virtual void EmptyBuffer() = 0;
    // Copies the buffer to the caller; db::Error keeps the picker open.
    virtual void HandOver() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseLists();

    db::Dataset* products_;
    db::Dataset* categories_;
    db::Dataset* buffer_;
    QString warehouse_;
};
