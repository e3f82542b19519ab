#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// 数据清理: every document, line, log and number row removed at once; master data, stock and running
// totals stay.
class TsjqlForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjqlForm(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;   // the note
    QPushButton* BitBtn1 = nullptr;    // 开始清理

    void BitBtn1Click();   // 开始清理
};

// The opener of 数据清理 (the right is checked by the caller).
void OpenSjql();
