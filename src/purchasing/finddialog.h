#pragma once
#include <QDialog>
#include <QString>
#include <functional>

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

// What a find dialog hands to its caller on "确定": the period and the criteria that are set
// (party text anywhere in the party column, a chosen warehouse, a chosen operator), joined with "and".
struct FindCriteria {
    QString from, to;   // "yyyy-mm-dd"
    db::Filter filter;  // empty when no criterion is set
};
// A caller's document list (parameters time1, time2) reopened for the period and narrowed.
void ApplyFindCriteria(db::Dataset& list, const FindCriteria& c);

// What sets the supplier-side find dialog apart from the customer-side one.
struct FindDialogSetup {
    QString objectName;
    QString partyCaption;                        // beside Edit1
    QString partyColumn;                         // the list column the party text is looked for in
    std::function<void()> openPartyPicker;       // SpeedButton1: the picker writing into Edit1
    ui::HandBack<const FindCriteria&>& (*targets)() = nullptr;   // where "确定" hands the criteria
};

// 查找: narrows a document list by period, party, warehouse and operator. Esc cancels. Each dialog keeps
// the caller's code in its own public field (callerCode()).
class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindDialog(const FindDialogSetup& setup, QWidget* parent);

    QLineEdit* Edit1 = nullptr;            // the party
    QPushButton* SpeedButton1 = nullptr;   // the party picker
    ui::DateEdit* DateEdit1 = nullptr;     // 开单日期
    ui::DateEdit* DateEdit2 = nullptr;     // 至
    QComboBox* ComboBox1 = nullptr;        // 仓库名称: 所有仓库, then the warehouses
    QComboBox* ComboBox2 = nullptr;        // 操 作 员: 所有操作员, then the operators
    QPushButton* BitBtn1 = nullptr;        // 确定
    QPushButton* BitBtn2 = nullptr;        // 取消

    // The caller's preparation: lists refilled, party emptied, period today − 30 days … today, the
    // caller's code set, shown modally.
    void OpenFind(int callerCode);
    // The dialog's entries as criteria.
    FindCriteria Criteria() const;

    void SpeedButton1Click();   // ... (the party picker)
    void BitBtn1Click();        // 确定
    void BitBtn2Click();        // 取消

protected:
    virtual int& callerCode() = 0;

private:
    FindDialogSetup setup_;
};
