#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// 软件简介: what the system does, in a title and a read-only memo.
class TxtjsForm : public QDialog {
    Q_OBJECT
public:
    explicit TxtjsForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;          // title
    QPlainTextEdit* Memo1 = nullptr;   // the description, read only
    QPushButton* BitBtn1 = nullptr;    // 关闭
};
