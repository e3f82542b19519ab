#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// 版权信息: the about box with the maker's details and the terms of use. The web and mail labels open
// with the desktop when clicked.
class TbqxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TbqxxForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;          // product title
    QLabel* Label2 = nullptr;          // version
    QLabel* Label3 = nullptr;          // maker
    QLabel* Label4 = nullptr;          // web page (link)
    QLabel* Label5 = nullptr;          // mail address (link)
    QPlainTextEdit* Memo1 = nullptr;   // terms of use, read only
    QPushButton* BitBtn1 = nullptr;    // 确定
};
