#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
}

// 类型: the item types of expenses (ItemKind 1, 费用项目) or of income (ItemKind 2, 收入项目); adds a type
// under a name not yet taken, deletes one at once. Entries that name a deleted type keep their text.
class TfyxmForm : public QDialog {
    Q_OBJECT
public:
    explicit TfyxmForm(QWidget* parent = nullptr);

    QPushButton* BitBtn1 = nullptr;   // 增加
    QPushButton* BitBtn2 = nullptr;   // 删除
    QPushButton* BitBtn3 = nullptr;   // 退出
    QLineEdit* Edit1 = nullptr;       // 类型名称
    QLineEdit* Edit2 = nullptr;       // 附加说明
    ui::DataGrid* DBGrid1 = nullptr;

    int ItemKind = 0;   // 0 none, 1 expense types, 2 income types

    // The opener: the kind's list opened and laid out, both fields empty; then shown.
    void OpenFor(int itemKind);

    void BitBtn1Click();   // 增加
    void BitBtn2Click();   // 删除
    void BitBtn3Click();   // 退出: the calling dialog's item list read again

protected:
    void done(int result) override;

private:
    db::Dataset* list() const;
    QString table() const;
    void openList();
};
