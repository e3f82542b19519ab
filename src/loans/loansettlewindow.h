#pragma once
#include <QDialog>

#include "data/numbering.h"
#include "loans/loansettle.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TkhjhglForm;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// The frame the take-back and the conversion share: the selected loan line shown, date with the next
// number of the window's family, handler, remark, the customer's unreturned goods, "保存" and "退出".
class LoanSettleWindow : public QDialog {
    Q_OBJECT
public:
    LoanSettleWindow(QWidget* parent, const char* objectName, const QString& title, const QString& heading,
                     const QString& dateCaption, DocumentFamily family);

    QLabel* Label1 = nullptr;             // the heading
    QLabel* Label2 = nullptr;             // 单号：<next number>
    QLabel* Label15 = nullptr;            // 客户名称
    QLabel* Label16 = nullptr;            // 收货仓库
    ui::DateEdit* DateEdit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;       // 经办人
    QLineEdit* Edit1 = nullptr;           // 备注
    QLabel* Label17 = nullptr;            // 商品编号
    QLabel* Label18 = nullptr;            // 商品名称
    QLabel* Label19 = nullptr;            // 借货日期
    QLabel* Label20 = nullptr;            // 借货数量 (outstanding)
    QLabel* Label21 = nullptr;            // 借货单据
    ui::DataGrid* DBGrid1 = nullptr;      // [未归还商品]
    QPushButton* BitBtn1 = nullptr;       // 保存
    QPushButton* BitBtn2 = nullptr;       // 退出

    void BitBtn2Click();   // 退出
    void reject() override;

protected:
    // The window's own fields, in the rows under the loan line.
    QGridLayout* fieldRows() const { return fields_; }
    // Opening for the selected line of the loan management window: false (nothing shown) when its list
    // is closed or empty or the line cannot be read.
    bool PrepareFor(TkhjhglForm& list);
    // Shown modally with the busy cursor held until it closes.
    void ShowPrepared();
    // The handler check; false (told, focus on the handler) when empty.
    bool HandlerGiven();
    // After a save: the loan list read again unnarrowed, this window closed.
    void Settled();
    void ShowNextNumber();

    OpenLoanLine line_;
    TkhjhglForm* list_ = nullptr;

private:
    void CloseGoods();
    DocumentFamily family_;
    QGridLayout* fields_ = nullptr;
};
