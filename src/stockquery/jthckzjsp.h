#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace ui {
class CategoryTree;
class DataGrid;
class DateEdit;
}  // namespace ui

// What tells the two pickers apart: texts, the selection rule and the list they add to.
struct ReferencePickerSetup {
    QString caption;
    QString firstThreshold;    // before Edit2
    QString secondThreshold;   // before Edit3
    QString addCaption;
    int lineMode = 1;          // 1 进货参考, 2 退货参考
};

// The picker of a reference list: the products with their net sales (audited sales less customer returns)
// in a period and their total stock, narrowed by a leaf category and the two thresholds ("查询") or all of
// them ("全部"), each added to the list with its quantity.
class ReferencePicker : public QDialog {
    Q_OBJECT
public:
    ReferencePicker(const ReferencePickerSetup& setup, QWidget* parent);

    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QLineEdit* Edit1 = nullptr;   // 商品类别为 (read-only; a click opens the chooser)
    QLineEdit* Edit2 = nullptr;   // the sales threshold X
    QLineEdit* Edit3 = nullptr;   // the stock threshold Y
    QPushButton* BitBtn1 = nullptr;   // 查询
    QPushButton* BitBtn2 = nullptr;   // 全部
    QPushButton* BitBtn3 = nullptr;   // 添加到参考进货 / 添加到参考退货
    ui::DataGrid* DBGrid1 = nullptr;
    QWidget* Panel7 = nullptr;        // the category chooser
    ui::CategoryTree* TreeView1 = nullptr;
    QPushButton* BitBtn4 = nullptr;   // 确定
    QPushButton* BitBtn5 = nullptr;   // 取消

    int PickCategoryId = 0;   // 0: 所有类别

    void OpenPicker();        // the opening's defaults, the list emptied, shown modally
    void BitBtn1Click();      // 查询
    void BitBtn2Click();      // 全部
    void BitBtn3Click();      // the selected product into the quantity dialog
    void Edit1Click();
    void BitBtn4Click();      // take the category
    void reject() override;   // the list's filter off, the list closed

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rebuild(bool selected);
    ReferencePickerSetup setup_;
};

class TjhckzjspForm : public ReferencePicker {   // 添加参考进货商品
    Q_OBJECT
public:
    explicit TjhckzjspForm(QWidget* parent = nullptr);
};

class TthckzjspForm : public ReferencePicker {   // 添加退货参考商品
    Q_OBJECT
public:
    explicit TthckzjspForm(QWidget* parent = nullptr);
};
