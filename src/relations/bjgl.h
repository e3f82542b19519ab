#pragma once
#include <QDialog>
#include <array>

#include "relations/quotationside.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// 报价管理: the quotations to customers and those of suppliers, one tab each over a period, narrowed by
// party and product; rows added through the entry windows, their price changed, deleted, printed.
class TbjglForm : public QDialog {
    Q_OBJECT
public:
    explicit TbjglForm(QWidget* parent = nullptr);

    // What each tab holds; Tabs[side.tab].
    struct Tab {
        QWidget* sheet = nullptr;
        QPushButton* add = nullptr;        // 增加报价
        QPushButton* change = nullptr;     // 修改报价
        QPushButton* remove = nullptr;     // 删除报价
        QPushButton* print = nullptr;      // 打印
        QPushButton* exit = nullptr;       // 退出
        ui::DateEdit* from = nullptr;
        ui::DateEdit* to = nullptr;
        QLineEdit* name = nullptr;         // 按客户名称 / 按供货商名称
        QPushButton* picker = nullptr;
        QLineEdit* product = nullptr;      // 按商品信息
        QPushButton* query = nullptr;      // 查询
        ui::DataGrid* grid = nullptr;
    };
    std::array<Tab, 2> Tabs{};
    QTabWidget* PageControl1 = nullptr;
    // The Part's names for the parts the pickers and tests reach.
    QLineEdit* Edit1 = nullptr;            // 我方报价: the customer
    QLineEdit* Edit2 = nullptr;            // 我方报价: the product
    QLineEdit* Edit3 = nullptr;            // 供货商报价: the supplier
    QLineEdit* Edit4 = nullptr;            // 供货商报价: the product
    ui::DataGrid* DBGrid1 = nullptr;
    ui::DataGrid* DBGrid2 = nullptr;

    Tab& tab(const QuotationSide& side) { return Tabs[size_t(side.tab)]; }

    // The opener's part after its right check.
    void OpenQuotations();

    void AddQuotation(const QuotationSide& side);      // 增加报价
    void ChangeQuotation(const QuotationSide& side);   // 修改报价 and a double click
    void DeleteQuotation(const QuotationSide& side);   // 删除报价
    void PickParty(const QuotationSide& side);         // the name field's picker
    void Query(const QuotationSide& side);             // 查询
    void Print(const QuotationSide& side);             // 打印
    void Exit();                                       // 退出

    // The tab's list over its period again, unfiltered (after a save).
    void ReloadList(const QuotationSide& side);

protected:
    void reject() override;

private:
    void OpenList(const QuotationSide& side);
    void CloseLists();
};

void OpenBjgl();
