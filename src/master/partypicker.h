#pragma once
#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

#include "ui/handback.h"

namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
}
class PartyEditForm;

// What the customer, supplier and salesperson pickers share: a searchable list of one party table, a
// choice handed to the caller, and buttons to add or change a party in its edit window. Every way out
// removes the search filter and closes the list, so the next caller opens it afresh.
class PartyPickerForm : public QDialog {
    Q_OBJECT
public:
    ui::DataGrid* DBGrid1 = nullptr;
    QLabel* Label1 = nullptr;        // 查找…：
    QLineEdit* Edit1 = nullptr;      // search text
    QPushButton* BitBtn1 = nullptr;  // 新增…
    QPushButton* BitBtn2 = nullptr;  // 修改
    QPushButton* BitBtn3 = nullptr;  // 确定
    QPushButton* BitBtn4 = nullptr;  // 退出

    void Edit1Change();   // search text
    // Narrows the list to rows holding the trimmed search text in any search column, literally.
    void FilterPartyList();
    void BitBtn3Click();   // 确定
    void BitBtn4Click();   // 退出
    void DBGrid1DblClick();   // the list: as 确定
    // The party's edit window, for a new party or for the current row read again by its key.
    void BitBtn1Click();   // 新增…
    void BitBtn2Click();   // 修改

    // The dataset the picker lists (the data module's).
    db::Dataset& dataset() const;
    // True while the list is open and holds a row to act on.
    bool hasCurrentRow() const;
    // `编号` of the current row (only when hasCurrentRow()).
    qint64 currentId() const;

    // Leaves the picker after a choice: filter off, list closed, window closed.
    void CloseAfterChoice();
    // The close box and Esc leave as "退出" does.
    void reject() override;

protected:
    struct Setup {
        QString title;
        QString searchLabel;
        QString newCaption;
        std::function<db::Dataset&()> dataset;
        QStringList searchColumns;
        std::vector<int> widths;    // columns 1 to 4
        std::function<PartyEditForm&()> editForm;
        QString rowSql;             // the row by its key, parameter bh
    };
    PartyPickerForm(Setup setup, QWidget* parent);

    // The caller's part of opening: list open, titles centred, key hidden, widths, search emptied.
    void PrepareList();
    // PrepareList with a read error shown to the operator; false then, and the picker stays shut.
    bool TryPrepareList();
    // Hands the current row to the caller's target.
    virtual void DeliverCurrentRow() = 0;
    // The PartyEditCallerCode the edit window gets when opened from this picker.
    virtual int EditCallerCode() const = 0;
    // The current row read again by its key with `sql` (parameter bh) into the data module's shared list
    // reader, for the edit window to copy; nullptr when the row is gone. The caller closes the reader.
    db::Dataset* ReadCurrentRowAgain(const QString& sql);
    const QStringList& searchColumns() const { return setup_.searchColumns; }

private:
    void Leave(int result);

    Setup setup_;
};

// The supplier and customer pickers: the chosen name goes to the target registered under the caller's
// code, and an edit window opened from the picker learns that code as CallerCode + 1.
class TradingPartyPickerForm : public PartyPickerForm {
    Q_OBJECT
public:
    int CallerCode = 0;

    // The caller's side: list opened and laid out, search emptied, CallerCode set, shown modally.
    void OpenPartyPicker(int callerCode);
    // Writes the name into the target of the code, then leaves as after a choice.
    void HandBackAndClose(int callerCode, const QString& name);

protected:
    TradingPartyPickerForm(Setup setup, ui::HandBack<const QString&>& targets, QWidget* parent);
    // The first search column is the name handed back.
    void DeliverCurrentRow() override;
    int EditCallerCode() const override { return CallerCode + 1; }

private:
    ui::HandBack<const QString&>& targets_;
};
