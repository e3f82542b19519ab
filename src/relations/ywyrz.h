#pragma once
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;
namespace ui {
class DateEdit;
}

// 业务员日志: one row of a salesperson's log, added or changed.
class TywyrzForm : public QDialog {
    Q_OBJECT
public:
    explicit TywyrzForm(QWidget* parent = nullptr);

    // Set by the caller before showing the dialog.
    int IsNew = 0;             // 1 adds a row, 0 changes EditRecordId
    qint64 EditRecordId = 0;
    QString LogEmployeeName;

    ui::DateEdit* DateTimePicker1 = nullptr;   // 日志日期
    QPlainTextEdit* Memo1 = nullptr;           // 日志内容
    QPushButton* BitBtn1 = nullptr;            // 确定
    QPushButton* BitBtn2 = nullptr;            // 取消

    void BitBtn1Click();   // 确定: the row written, the window's log list read again
    void BitBtn2Click();   // 取消
};
