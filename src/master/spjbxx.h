#pragma once
#include <QDialog>
#include <QString>

#include "ui/handback.h"

class QComboBox;
class QPushButton;

namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
}

// The four vocabularies by ListKind: 1 规格型号, 2 单位, 3 颜色, 4 付款方式.
enum BasicListKind : int {
    kSpecificationList = 1,
    kUnitList = 2,
    kColourList = 3,
    kPaymentMethodList = 4,
};

// The table (and its one value column) of a kind; empty outside 1 to 4.
QString BasicListTable(int listKind);
// The entry dialog's label of a kind ("单    位：" ...); empty outside 1 to 4.
QString BasicListEntryLabel(int listKind);
// The data module's editable dataset of a kind; nullptr outside 1 to 4.
db::Dataset* BasicListDataset(int listKind);
// Empties a choice box and fills it with the kind's values in table order (no selection afterwards).
void FillBasicListBox(QComboBox* box, int listKind);
// Selects a value in a box; a value not among the items leaves the box without a selection (and an
// editable box with an empty text).
void SelectBasicListValue(QComboBox* box, const QString& value);

// What the list does to its caller's box when it closes: refill it and, after "确定", select `chosen`.
struct BasicListClosing {
    int listKind = 0;
    QString chosen;
    bool select = false;
};
// The caller's box by kind. Kinds 1 to 3 go to the product edit window; the payment window registers
// kind 4 (its target refills its payment-method box, typically with FillBasicListBox and
// SelectBasicListValue).
ui::HandBack<const BasicListClosing&>& BasicListTargets();

// 商品基本信息: one vocabulary, with adding and deleting entries; it has no close box.
class TspjbxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TspjbxxForm(QWidget* parent = nullptr);

    int ListKind = 0;
    QString ChosenListValue;   // the value of the row last clicked since the list was opened

    QPushButton* SpeedButton1 = nullptr;   // 增加
    QPushButton* SpeedButton2 = nullptr;   // 删除
    QPushButton* SpeedButton3 = nullptr;   // 确定
    QPushButton* SpeedButton4 = nullptr;   // 退出
    ui::DataGrid* DBGrid1 = nullptr;

    // The callers' opening: binds the grid to the kind's dataset, opens it, lays the grid out, sets the
    // caption and shows the list modally. A kind outside 1 to 4 shows nothing.
    void Open(int listKind);

    void SpeedButton1Click();   // 增加
    void SpeedButton2Click();   // 删除
    void SpeedButton3Click();   // 确定
    void SpeedButton4Click();   // 退出
    void DBGrid1CellClick();   // a value clicked in the list

    // Esc leaves as "退出" does, so the caller's box is refilled however the list closes.
    void reject() override;

private:
    void leave(bool select);
    db::Dataset* dataset() const;
};

// The payment window's "付款方式设置" and the product edit window's list buttons.
void OpenBasicList(int listKind);
