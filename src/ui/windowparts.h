#pragma once
#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

// The small pieces every document window's constructor and handlers repeat.
//
//   Edit1 = ui::named(new QLineEdit(t1), "Edit1");
//   DBGrid1 = ui::documentGrid(t1, "DBGrid1");
//   ui::setColumnWidths(DBGrid1, {40, 150, 60});             // columns 0, 1, 2
//   layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));     // 确定 / 取消 at the right
//   if (warehouse.isEmpty()) return ui::refuse(ComboBox1, QStringLiteral("收货仓库不能为空！"));
namespace ui {

class DataGrid;

// The widget with its objectName, so tests find it by the window's own name for it.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

// The grid of a document window: named, whole rows selected, titles centred.
DataGrid* documentGrid(QWidget* parent, const char* name);

// Widths of consecutive columns, starting at column `from`.
void setColumnWidths(DataGrid* grid, std::initializer_list<int> widths, int from = 0);

// Shows `text` as an error, puts the focus into `field` (when given) and returns false, so a check reads
// `return ui::refuse(field, text);`.
bool refuse(QWidget* field, const QString& text);

// The OK/Cancel row: both buttons at the right edge.
QHBoxLayout* okCancelRow(QPushButton* ok, QPushButton* cancel);

}  // namespace ui
