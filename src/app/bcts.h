#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// 保存提示: the state a new document is saved in. The caller preselects "未审核状态", sets DialogAnswer
// to 0 and shows the dialog; 1 audited, 2 pending, 0 abandons the save.
class TbctsForm : public QDialog {
    Q_OBJECT
public:
    explicit TbctsForm(QWidget* parent = nullptr);

    int DialogAnswer = 0;

    QGroupBox* GroupBox1 = nullptr;        // 设置单据状态
    QRadioButton* RadioButton1 = nullptr;  // 已审核状态
    QRadioButton* RadioButton2 = nullptr;  // 未审核状态
    QLabel* Label1 = nullptr;              // the three explanation lines
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* BitBtn1 = nullptr;        // 确定
    QPushButton* BitBtn2 = nullptr;        // 取消, also Esc

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
};
