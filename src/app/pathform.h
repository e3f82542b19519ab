#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The shape the backup and restore windows share: a heading, one path field, and the buttons
// action / choose / 取消. The windows give the texts and the two handlers.
class PathForm : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title;          // caption and heading
        QString fieldCaption;   // the label before Edit1
        QString action;         // BitBtn1
        QString choose;         // BitBtn2
    };
    PathForm(const Texts& texts, const QString& objectName, QWidget* parent);

    QLabel* Label1 = nullptr;         // heading
    QLineEdit* Edit1 = nullptr;       // the path
    QPushButton* BitBtn1 = nullptr;   // the action
    QPushButton* BitBtn2 = nullptr;   // choose the path
    QPushButton* BitBtn3 = nullptr;   // 取消

    virtual void BitBtn1Click() = 0;   // the action
    virtual void BitBtn2Click() = 0;   // choose the path
};
