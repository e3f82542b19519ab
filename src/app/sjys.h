#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// 数据压缩: the database rewritten without the space deleted rows left behind.
class TsjysForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjysForm(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;   // the note
    QPushButton* BitBtn1 = nullptr;    // 开始压缩

    void BitBtn1Click();   // 开始压缩
};

// Compacts the database behind the busy window. False, after the operator was told, when it failed; the
// database is then unchanged and connected.
bool CompactDatabaseFile();

// The opener of 数据压缩 (the right is checked by the caller).
void OpenSjys();
