#pragma once
#include <QString>
#include <functional>

#include "data/numbering.h"

class QComboBox;
class QLabel;
namespace db {
class Dataset;
}
namespace ui {
class DateEdit;
}

// What every document window (receipt, return, sale, loan, production, stock document) shares beyond the
// widgets: its choice lists read through the data module, the number label that follows the date field,
// and leaving with unsaved lines through TbcxwForm.
//
//   FillWarehouseChoices(ComboBox1);                     // 仓库名称 in table order
//   FillEmployeeChoices(ComboBox2);
//   FollowDateWithNumber(DateEdit1, Label2, DocumentFamily::Sale);   // "单号：XS…" on every change
//   void TspxsForm::BitBtn4Click() {
//       if (LeaveWithUnsavedLines(!lines.isEmpty(), dialogs::kUnsavedProducts, [this] { return SaveSale(false); }))
//           { CloseDatasets(); accept(); }
//   }

// The first column of every row `sql` gives, through the data module's shared list dataset; the box is
// emptied first.
void FillChoices(QComboBox* box, const QString& sql);
void FillWarehouseChoices(QComboBox* box);   // [仓库].[仓库名称]
void FillEmployeeChoices(QComboBox* box);    // [员工信息].[员工姓名]

// The caption of a number label: "单号：" before the number.
inline const QString kNumberCaption = QStringLiteral("单号：");
// Shows the family's next number for the date's day in `label`; a read error is shown with ui::error and
// leaves the label as it was.
void ShowDocumentNumber(QLabel* label, DocumentFamily family, ui::DateEdit* date);
// ShowDocumentNumber whenever the date changes (the opener shows the first, once the database is open).
void FollowDateWithNumber(ui::DateEdit* date, QLabel* label, DocumentFamily family);
// The number a label shows, without its caption.
QString NumberOfLabel(const QLabel* label);

// The window is being left. No unsaved lines: true at once. Otherwise TbcxwForm asks `question`: 是 runs
// `save` and leaves when it succeeds, 否 leaves without saving, 取消 and the close box stay (false).
bool LeaveWithUnsavedLines(bool hasUnsavedLines, const QString& question, const std::function<bool()>& save);

// "保存" of a document window: refused with a message over no lines; once `save` succeeds, `startAnother`
// readies the window for the next document (next number, emptied fields and working lines) and the operator is
// told "数据保存成功！".
void SaveAndStartAnother(const db::Dataset& lines, const std::function<bool()>& save,
                         const std::function<void()>& startAnother);
