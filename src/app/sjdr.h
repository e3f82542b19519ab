#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "app/importmodes.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}
namespace platform {
class Workbook;
}

// 数据导入: document lines read from the first worksheet of a workbook and appended to the working table
// of the window that opened it, as its ImportMode says (see app/importmodes.h). The whole sheet is
// checked first; one wrong cell appends nothing.
class TsjdrForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjdrForm(QWidget* parent = nullptr);

    int ImportMode = 0;
    int ImportNextLineNo = 0;     // 序号 of the next appended line
    double ImportTotal = 0;       // the caller's amount due, raised by the sheet's amounts

    QLabel* Label2 = nullptr;         // 数据导入 (title)
    QLabel* Label1 = nullptr;         // 导入文件
    QLineEdit* Edit1 = nullptr;       // the workbook's path
    QPushButton* BitBtn1 = nullptr;   // 导入
    QPushButton* BitBtn3 = nullptr;   // 取消
    QPushButton* BitBtn2 = nullptr;   // 选择文件

    // The caller's steps: empties the path, sets the mode, the amount due (modes with a total), the next
    // 序号 and the caption, then shows the window modally.
    void OpenForMode(int mode, const QString& caption, int nextLineNo, std::optional<double> total = std::nullopt);

    void BitBtn1Click();   // 导入: the import; the window closes when it succeeds
    void BitBtn2Click();   // 选择文件
    void BitBtn3Click();   // 取消

protected:
    void showEvent(QShowEvent* event) override;
};

namespace lineimport {

// The sheet's lines, read and checked.
struct Sheet {
    std::vector<std::vector<QVariant>> lines;   // per sheet row from 2 on: the read columns' values, in order
    double total = 0;                           // the starting total plus every amount the sheet holds
    QStringList problems;                       // "第3行G列：…", empty when every cell is good
};

// Reads rows 2 to the last used row of the selected sheet by the mode's columns, adding the amounts to
// `total` exactly.
Sheet ReadLineSheet(const platform::Workbook& book, const Mode& mode, double total);

// Appends every line at 序号 firstLineNo, firstLineNo + 1 …, in one transaction. Throws db::Error.
void AppendLines(db::Connection& c, const Mode& mode, const Sheet& sheet, int firstLineNo);

// The operator's message for a sheet with problems: the first ones and how many there are.
QString ProblemsMessage(const QStringList& problems);

}  // namespace lineimport
