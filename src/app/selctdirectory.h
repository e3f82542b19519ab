#pragma once
#include <QDialog>

class QFileSystemModel;
class QGroupBox;
class QPushButton;
class QTreeView;

// 硬盘备份路径选择: a tree of the disk's folders (folders only); 确定 writes the chosen one into the
// backup window's folder field.
class TselctdirectoryForm : public QDialog {
    Q_OBJECT
public:
    explicit TselctdirectoryForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;         // 选择路径
    QTreeView* ShellTreeView1 = nullptr;
    QPushButton* BitBtn1 = nullptr;         // 确定
    QPushButton* BitBtn2 = nullptr;         // 取消

    // Opens the tree at this folder (or its nearest existing parent) and selects it.
    void selectFolder(const QString& path);
    // The selected folder; empty when none is.
    QString selectedFolder() const;

    void BitBtn1Click();   // 确定

private:
    QFileSystemModel* model_ = nullptr;
};
