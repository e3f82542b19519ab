#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
struct SalespersonChoice;
namespace ui {
class DataGrid;
}

// 业务员管理: one salesperson at a time, their audited documents of both sides with the lines, the four
// totals, the remark on the employee row and the dated log; the employee list and the statistics from here.
class TywyglForm : public QDialog {
    Q_OBJECT
public:
    explicit TywyglForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;              // the salesperson's name, written by the picker
    QPushButton* BitBtn2 = nullptr;          // 查询
    QPushButton* BitBtn1 = nullptr;          // 业务员信息
    QPushButton* BitBtn3 = nullptr;          // 业务员业绩
    QPushButton* BitBtn4 = nullptr;          // 退出
    QMenu* PopupMenu1 = nullptr;             // 采购业绩, 销售业绩
    std::array<QLabel*, 8> ValueLabel{};     // name, post, phone, address; purchases, paid, sales, collected
    QTabWidget* PageControl1 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;         // the documents
    ui::DataGrid* DBGrid2 = nullptr;         // the lines of the current one
    QPlainTextEdit* Memo1 = nullptr;         // the remark
    QPushButton* BitBtn5 = nullptr;          // 保存 (the remark)
    ui::DataGrid* DBGrid3 = nullptr;         // the log
    QPushButton* BitBtn6 = nullptr;          // 增加 (log)
    QPushButton* BitBtn7 = nullptr;          // 修改 (log)
    QPushButton* BitBtn8 = nullptr;          // 删除 (log)

    // The opener's part after its right check: lists, fields and labels emptied, the first tab, shown.
    void OpenManagement();
    // The picker's hand-back: the name (which recomputes when it changes), then the contact labels.
    void TakeSalesperson(const SalespersonChoice& c);

    void Edit1Change();            // a new name: documents, totals, remark and log
    void BitBtn2Click();           // 查询: the salesperson picker
    void BitBtn1Click();           // the employee list, under its own right
    void PurchasePerformance();    // 采购业绩
    void SalesPerformance();       // 销售业绩
    void BitBtn4Click();           // 退出
    void DocumentChanged();        // the lines of the current document
    void BitBtn5Click();           // 保存 the remark
    void BitBtn6Click();           // log 增加
    void BitBtn7Click();           // log 修改 (also a double click)
    void BitBtn8Click();           // log 删除

protected:
    void reject() override;

private:
    QString name() const;
    bool nameChosen();
    void OpenDocuments(const QString& handler);
    void OpenLines(const QString& number);
    void OpenLog(const QString& employee);
    void ShowTotals(const QString& handler);
    void CloseLists();
};

// The opener's part after the right check.
void OpenYwygl();
