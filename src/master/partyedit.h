#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "db/connection.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TradingPartyPickerForm;

namespace db {
class Dataset;
}
namespace ui {
class CurrencyEdit;
}

// What the four party edit windows share: fields bound to the columns of one party table, a name that is
// fixed once the row exists, and a save that writes the row (and what belongs with it) in one
// transaction, then reopens the list window's dataset with its filter and layout.
class PartyEditForm : public QDialog {
    Q_OBJECT
public:
    int IsNew = 0;             // 1 create a row, 0 change the row EditRecordId
    qint64 EditRecordId = 0;   // 编号 of the row being changed
    // 1 opened from the list window; from a picker, the code that picker gives (see EditCallerCode).
    int PartyEditCallerCode = 0;

    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消

    // The openers' preparation: every field empty and the name enabled, or the fields of the current row
    // of `row` (a list dataset or a row read again by key) with the name disabled.
    void PrepareNew();
    void PrepareExisting(const db::Dataset& row);

    QLineEdit* nameEdit() const { return name_; }

protected:
    struct Setup {
        QString title;
        QString nameColumn;
        QString emptyNameText;      // "…不能为空！"
        QString duplicateNameText;  // "…不能重复！"
        QString lookupSql;          // a row of that name, parameter lookupParam
        QString lookupParam;
        QString insertSql;          // parameters: the fields' own and those of bindInsertExtras
        QString updateSql;          // the fields' parameters and :bh
        std::function<db::Dataset&()> listDataset;
        std::function<void()> applyListLayout;
    };
    PartyEditForm(Setup setup, QWidget* parent);

    // Adds a captioned field bound to a column; the first one added is the name.
    void addField(QWidget* control, const QString& caption, const QString& column, const QString& param);
    QGridLayout* fieldGrid() const { return grid_; }
    const QString& nameColumn() const { return setup_.nameColumn; }
    // Lays out the buttons under the fields; the window's constructor calls it last.
    void finishLayout();
    // The focus on the first field the operator fills: the name, or after it when the name is fixed.
    void focusFirstField();

    // Hooks of the supplier and customer windows.
    virtual void prepareExtras(const db::Dataset* /*row*/) {}
    virtual bool checkExtras() { return true; }                              // false: a message was shown
    virtual void bindInsertExtras(db::Params& /*params*/) const {}
    // Inside the save's transaction, after the row is written.
    virtual void writeExtras(db::Connection& /*c*/, const QString& /*name*/) {}
    // After the transaction committed and the list was reopened, before the window closes.
    virtual void afterSave(const QString& /*name*/, qint64 /*id*/) {}

private:
    struct Field {
        QWidget* control;
        QString column;
        QString param;
    };
    static QString textOf(const QWidget* control);
    static void setTextOf(QWidget* control, const QString& text);
    bool nameTaken(const QString& name) const;
    void reopenList();

    Setup setup_;
    std::vector<Field> fields_;
    QLineEdit* name_ = nullptr;
    QGridLayout* grid_ = nullptr;
};

// The supplier and customer windows: the same five fields, the opening amount of a new party, recorded as
// an audited opening document, and the hand-back to the picker that opened the window (PartyEditCallerCode
// n ≥ 2: the picker whose CallerCode is n − 1).
class TradingPartyEditForm : public PartyEditForm {
    Q_OBJECT
public:
    QLineEdit* Edit1 = nullptr;        // the party's name
    QLineEdit* Edit2 = nullptr;        // 联系人
    QLineEdit* Edit3 = nullptr;        // 联系电话
    QLineEdit* Edit4 = nullptr;        // 联系地址
    QPlainTextEdit* Memo1 = nullptr;   // 备注

    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // the opening amount
    QLabel* OpeningLabel = nullptr;
    QLabel* OpeningNote = nullptr;

protected:
    struct Party {
        QString nameCaption;  // "供货商名称："
        QString nameParam;    // of the insert and update: "ghmc" / "khmc"
        std::function<TradingPartyPickerForm&()> picker;
    };
    struct Opening {
        QString caption;      // "期初应付："
        QString note;
        QString param;        // of the insert: "yfje" / "ysje"
        QString badAmountText;
        bool customer = false;
    };
    // Lays the whole window out: the five fields, the opening amount row, the buttons.
    TradingPartyEditForm(Setup setup, Opening opening, Party party, QWidget* parent);

    void prepareExtras(const db::Dataset* row) override;
    bool checkExtras() override;
    void bindInsertExtras(db::Params& params) const override;
    void writeExtras(db::Connection& c, const QString& name) override;
    // Writes the name into the picker's target for the code and closes the picker.
    void afterSave(const QString& name, qint64 id) override;

private:
    void addOpeningRow();
    double openingAmount() const;
    Opening opening_;
    Party party_;
};
