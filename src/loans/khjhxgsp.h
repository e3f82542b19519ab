#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class Dataset;
}

// Where the stock line dialog writes (LineMode).
enum StockLineTarget : int {
    kStockBasketLine = 1,    // a line of the picker's basket [临时新增借货单]
    kStockWorkingLine = 2,   // the current line of the document's working lines [临时借货单]
};

// 商品信息: the quantity of one stock line. The caller fills the labels and the quantity, sets LineMode and
// IsNew (and, for LineMode 2, WorkingLines) and shows it modally.
class TkhjhxgspForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhjhxgspForm(QWidget* parent = nullptr);

    int LineMode = 0;       // StockLineTarget; any other value writes nothing
    bool IsNew = false;     // with LineMode 1: append (true) or change the current basket line (false)
    // The working lines LineMode 2 changes; the data module's ADODS_tmpjhd unless a caller names another.
    db::Dataset* WorkingLines = nullptr;

    QLabel* Label11 = nullptr;   // 商品编号
    QLabel* Label12 = nullptr;   // 商品名称
    QLabel* Label13 = nullptr;   // 规格型号
    QLabel* Label14 = nullptr;   // 单位
    QLabel* Label15 = nullptr;   // 生产厂商
    QLabel* Label16 = nullptr;   // 颜色
    QLabel* Label17 = nullptr;   // 当前库存
    QLabel* Label18 = nullptr;   // 备注
    QLineEdit* Edit1 = nullptr;  // 数量
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消

    // The product's fields from [商品信息] by code, the stock shown and the quantity; false (nothing
    // filled) when the product is gone.
    bool FillFromProduct(const QString& code, const QString& stockText, const QString& quantityText);

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消

private:
    void writeLine(double quantity);
};
