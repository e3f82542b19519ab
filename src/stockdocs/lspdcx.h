#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// 历史盘点查询: the lines of applied sheets over a period, narrowed by warehouse and product name.
class TlspdcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TlspdcxForm(QWidget* parent = nullptr);

    QPushButton* SpeedButton1 = nullptr;   // 打印
    QPushButton* SpeedButton3 = nullptr;   // 退出
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QComboBox* ComboBox1 = nullptr;        // 所有仓库, then the warehouses
    QLineEdit* Edit1 = nullptr;            // 商品名称
    QPushButton* BitBtn2 = nullptr;        // 查询
    ui::DataGrid* DBGrid1 = nullptr;

    // The current month, all warehouses, then shown modally.
    void OpenHistory();
    void BitBtn2Click();       // 查询
    void ComboBox1Change();    // the warehouse condition alone, at once
    void SpeedButton1Click();  // 打印
    void SpeedButton3Click();  // 退出
    void reject() override;

private:
    void OpenPeriod(const QString& from, const QString& to);
};
