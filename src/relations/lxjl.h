#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class DateEdit;
}

// 联系记录: one contact-log row of a supplier or a customer, added or changed.
class TlxjlForm : public QDialog {
    Q_OBJECT
public:
    explicit TlxjlForm(QWidget* parent = nullptr);

    // Set by the caller before showing the dialog.
    int IsNew = 0;             // 1 adds a row, 0 changes EditRecordId
    qint64 EditRecordId = 0;
    int PartySide = 0;         // 1 the supplier log, 2 the customer log
    QString LogPartyName;

    ui::DateEdit* DateTimePicker1 = nullptr;   // 联系时间
    QComboBox* ComboBox1 = nullptr;            // 经办人
    QPlainTextEdit* Memo1 = nullptr;           // 联系内容
    QPushButton* BitBtn1 = nullptr;            // 确定
    QPushButton* BitBtn2 = nullptr;            // 取消

    void BitBtn1Click();   // 确定: the row written, the window's log list read again
    void BitBtn2Click();   // 取消
};
