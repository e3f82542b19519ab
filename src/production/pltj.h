#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Which line the bill-of-materials line dialog writes (LineMode).
enum BomLineTarget : int {
    kWorkingBomLine = 1,   // a line of the editor's working copy [临时配料单]
    kStoredBomLine = 2,    // the current stored line of the bill-of-materials window, written at once
};

// The line dialog of a bill of materials: one material's source warehouse and quantity per unit. The
// opener sets the caption, LineMode and IsNew and fills it through Prepare.
class TpltjForm : public QDialog {
    Q_OBJECT
public:
    explicit TpltjForm(QWidget* parent = nullptr);

    int IsNew = 0;      // with kWorkingBomLine: 1 appends a working line, 0 changes the current one
    int LineMode = 0;   // BomLineTarget

    QLabel* Label11 = nullptr;       // 商品编号
    QLabel* Label12 = nullptr;       // 商品名称
    QLabel* Label13 = nullptr;       // 规格型号
    QLabel* Label14 = nullptr;       // 单位
    QLabel* Label15 = nullptr;       // 生产厂商
    QLabel* Label16 = nullptr;       // 颜色
    QLabel* Label17 = nullptr;       // 商品类型
    QLabel* Label18 = nullptr;       // 备注
    QComboBox* ComboBox1 = nullptr;  // 配料所在仓库, choice from the list only
    QLineEdit* Edit1 = nullptr;      // 配料数量
    QPushButton* BitBtn1 = nullptr;  // 确定
    QPushButton* BitBtn2 = nullptr;  // 取消

    // The material's eight values read from [商品信息] (all blank when it no longer exists), the warehouse
    // list refilled with every warehouse and `warehouse` selected (none when it is not listed; the first
    // warehouse when `firstWarehouse`), and the quantity text.
    void Prepare(const QString& material, const QString& warehouse, bool firstWarehouse, const QString& quantityText);

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消

private:
    void writeLine(const QString& warehouse, double quantity);
};

// The dialog over a line: `caption` as the opener words it; shown modally.
void ShowBomLineDialog(int lineMode, int isNew, const QString& caption, const QString& material,
                       const QString& warehouse, bool firstWarehouse, const QString& quantityText);
