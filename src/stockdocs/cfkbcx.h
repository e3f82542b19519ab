#pragma once
#include <QDialog>
#include <QWidget>
#include <functional>

#include "db/filter.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// 拆分/捆绑查询: the warehouse and handler that narrow the query tab's document list (the rows last read).
class TcfkbcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TcfkbcxForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // 拆分仓库： / 捆绑仓库：
    QComboBox* ComboBox1 = nullptr;  // 所有仓库, then the warehouses
    QLabel* Label2 = nullptr;        // 经 办 人：
    QComboBox* ComboBox2 = nullptr;  // 所有经办人, then the employees
    QPushButton* BitBtn1 = nullptr;  // 确定
    QPushButton* BitBtn2 = nullptr;  // 取消

    int QueryKind = 0;   // 1 the split list, 2 the bundle list; 0: "确定" narrows nothing
    // Takes the filter "确定" builds (empty: every row of the last query).
    std::function<void(int queryKind, const db::Filter&)> Apply;

    void BitBtn1Click();
    void BitBtn2Click();
};

// The tab 拆分/捆绑查询: stored splits or bundles of a period, narrowed by the header product (查询) or
// by the dialog, the lines of the clicked document, and the re-print of the current one.
class SplitBundleQuery : public QWidget {
    Q_OBJECT
public:
    explicit SplitBundleQuery(QWidget* parent = nullptr);

    QPushButton* SpeedButton3 = nullptr;   // 高级查询
    QPushButton* SpeedButton4 = nullptr;   // 查看单据
    QPushButton* SpeedButton5 = nullptr;   // 退出
    QLabel* Label47 = nullptr;             // 拆分时间： / 捆绑时间：
    ui::DateEdit* DateEdit3 = nullptr;
    ui::DateEdit* DateEdit4 = nullptr;
    QComboBox* ComboBox5 = nullptr;        // 商品拆分, 商品捆绑
    QLineEdit* Edit7 = nullptr;            // 商品名称
    QPushButton* BitBtn7 = nullptr;        // 查询
    QGroupBox* GroupBox3 = nullptr;        // 商品拆分单列表 / 商品捆绑单列表
    ui::DataGrid* DBGrid3 = nullptr;       // the documents
    QLabel* Label52 = nullptr;             // number of the document whose lines are shown
    ui::DataGrid* DBGrid4 = nullptr;       // its lines

    bool bundle() const;
    // The openers' preparation: splits, this month, empty lists.
    void Reset();
    void ComboBox5Change();
    void BitBtn7Click();        // 查询
    void DBGrid3CellClick();
    void SpeedButton4Click();   // 查看单据
    void SpeedButton3Click();   // 高级查询
    // Both lists' filters off, every list closed.
    void CloseDatasets();
    // The lines of the current document (or none).
    void ShowCurrentLines();

private:
    void ApplyAdvanced(int queryKind, const db::Filter& f);
};
