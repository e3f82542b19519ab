#pragma once
#include <QDialog>
#include <QString>

#include "db/filter.h"
#include "ui/handback.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace db {
class Dataset;
}
namespace ui {
class DateEdit;
}

// What the find dialog hands to its caller on "确定": the period and the criteria that are set
// (supplier text anywhere in 供货商名称, a chosen warehouse, a chosen operator), joined with "and".
struct FindCriteria {
    QString from, to;   // "yyyy-mm-dd"
    db::Filter filter;  // empty when no criterion is set
};
// A caller's document list (parameters time1, time2) reopened for the period and narrowed.
void ApplyFindCriteria(db::Dataset& list, const FindCriteria& c);

// Where "确定" hands the criteria, by FindCallerCode (registered beside each caller: 1 the purchase
// return window's list of returns, 2 the purchase query's document list).
ui::HandBack<const FindCriteria&>& FindTargets();

// 查找: narrows a document list by period, supplier, warehouse and operator. Esc cancels.
class TcgthgjcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TcgthgjcxForm(QWidget* parent = nullptr);

    int FindCallerCode = 0;

    QLineEdit* Edit1 = nullptr;            // 供 货 商
    QPushButton* SpeedButton1 = nullptr;   // the supplier picker
    ui::DateEdit* DateEdit1 = nullptr;     // 开单日期
    ui::DateEdit* DateEdit2 = nullptr;     // 至
    QComboBox* ComboBox1 = nullptr;        // 仓库名称: 所有仓库, then the warehouses
    QComboBox* ComboBox2 = nullptr;        // 操 作 员: 所有操作员, then the operators
    QPushButton* BitBtn1 = nullptr;        // 确定
    QPushButton* BitBtn2 = nullptr;        // 取消

    // The caller's preparation: lists refilled, supplier emptied, period today − 30 days … today,
    // FindCallerCode set, shown modally.
    void OpenFind(int callerCode);
    // The dialog's entries as criteria.
    FindCriteria Criteria() const;

    void SpeedButton1Click();   // ... (选择供货商)
    void BitBtn1Click();        // 确定
    void BitBtn2Click();        // 取消
};
