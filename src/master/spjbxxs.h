#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// 基本信息: one new entry of a vocabulary, appended to the list's dataset.
class TspjbxxsForm : public QDialog {
    Q_OBJECT
public:
    explicit TspjbxxsForm(QWidget* parent = nullptr);

    int ListKind = 0;

    QLabel* Label1 = nullptr;        // "规格型号：", "单    位：", ... by kind
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // 确定
    QPushButton* BitBtn2 = nullptr;  // 取消

    // Label and caption of a kind (1 to 4); other kinds keep what they had.
    void SetKind(int listKind);

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消
};
