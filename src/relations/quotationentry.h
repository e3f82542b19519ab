#pragma once
#include <QDialog>

#include "relations/quotationside.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace ui {
class CategoryTree;
class DataGrid;
}  // namespace ui

// 添加报价商品: products searched in 商品清单 or 商品列表 (with the category tree), each priced in the price
// dialog into the working lines, then saved as one dated row per line for the party. One design on two
// sides: TtjbjspForm quotes to a customer (with the quoter), TghsbjForm records a supplier's quotation.
class QuotationEntryWindow : public QDialog {
    Q_OBJECT
public:
    explicit QuotationEntryWindow(const QuotationSide& side, QWidget* parent = nullptr);
    const QuotationSide& side() const { return side_; }

    QLineEdit* Edit1 = nullptr;              // search
    QPushButton* BitBtn1 = nullptr;          // 加入所选商品
    QTabWidget* PageControl1 = nullptr;      // 商品清单 / 商品列表
    ui::DataGrid* DBGrid1 = nullptr;         // 商品清单
    ui::CategoryTree* TreeView1 = nullptr;
    ui::DataGrid* DBGrid2 = nullptr;         // 商品列表
    QLineEdit* Edit2 = nullptr;              // the party, typed or picked
    QPushButton* SpeedButton1 = nullptr;     // the party picker
    QComboBox* ComboBox1 = nullptr;          // 报 价 人 (customer side only; null on the supplier side)
    QLineEdit* Edit3 = nullptr;              // 备    注
    QPushButton* BitBtn2 = nullptr;          // 修改
    QPushButton* BitBtn3 = nullptr;          // 删除
    QPushButton* BitBtn4 = nullptr;          // 确定
    QPushButton* BitBtn5 = nullptr;          // 取消
    ui::DataGrid* DBGrid3 = nullptr;         // the working lines

    // 增加报价: tree filled, lists opened, working lines emptied, fields reset, shown modally.
    void OpenEntry();

    void Edit1Change();                              // search
    void TreeView1Click(const QPoint& viewportPos);  // the category tree
    void BitBtn1Click();                             // 加入所选商品 (and a double click on a product)
    void SpeedButton1Click();                        // the party picker
    void BitBtn2Click();                             // 修改 (and a double click on a line)
    void BitBtn3Click();                             // 删除
    void BitBtn4Click();                             // 确定
    void BitBtn5Click();                             // 取消

    // The save: false when refused (the window stays as it was).
    bool Save();

protected:
    void reject() override;   // lists closed, nothing saved (the close box asks first, as 取消)
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseFrom(db::Dataset& list);
    void CloseLists();
    void Leave();               // lists closed, window closed
    const QuotationSide& side_;
};

class TtjbjspForm : public QuotationEntryWindow {
    Q_OBJECT
public:
    explicit TtjbjspForm(QWidget* parent = nullptr);
};

class TghsbjForm : public QuotationEntryWindow {
    Q_OBJECT
public:
    explicit TghsbjForm(QWidget* parent = nullptr);
};

// The entry window of a side.
QuotationEntryWindow& QuotationEntryOf(const QuotationSide& side);
