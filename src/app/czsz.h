#pragma once
#include <QDialog>

class QPushButton;
namespace ui {
class DataGrid;
}

// 操作人员权限设置: the operators (never the super user) and the rights of the one chosen. A click on a
// right's box toggles it in the rights dataset's batch; the batch is written when another operator is
// chosen, when the window closes, and before an operator is added or deleted (so no toggle is lost).
class TczszForm : public QDialog {
    Q_OBJECT
public:
    explicit TczszForm(QWidget* parent = nullptr);

    ui::DataGrid* DBGrid1 = nullptr;   // operators (ADODS_gzry)
    ui::DataGrid* DBGrid2 = nullptr;   // rights of one operator (ADOQ_czqx)
    QPushButton* BitBtn1 = nullptr;    // 增加
    QPushButton* BitBtn2 = nullptr;    // 删除

    void DBGrid1CellClick(int row);               // choose the operator of that row
    void DBGrid2CellClick(int row, int column);   // toggle a right (only the 操作权限 column)
    void BitBtn1Click();                          // 增加: the new-operator window
    void BitBtn2Click();                          // 删除 the chosen operator with its rights

    // Writes the toggles not yet written. False (after showing the error) when the database refused them;
    // they stay pending then.
    bool WritePendingRights();
    // Reopens the rights of this operator (a placeholder name shows none) and lays the grid out.
    void OpenRightsOf(const QString& operatorName);
    // The same for a click: a read error is shown and the rights grid is left empty. Never throws.
    void ShowRightsOf(const QString& operatorName);
    // Opens the operator list and lays its grid out.
    void OpenOperators();

    void done(int result) override;   // closing writes the batch, then closes both datasets
};

// The opener of 操作权限 (the right is checked by the caller): fills both grids and shows the editor.
void OpenCzsz();
