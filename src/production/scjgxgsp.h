#pragma once
#include <QDialog>
#include <QString>
#include <vector>

#include "production/scd.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
}

// Where the production line dialog writes (LineMode).
enum ProductionLineTarget : int {
    kProductionPickLine = 1,      // a line of the pick list [临时新增生产单]
    kProductionWorkingLine = 2,   // the current line of the order being entered [临时生产单]
    kProductionPendingLine = 3,   // a line of a pending order (PendingLineId of PendingOrder)
};

// 产品信息: the quantity of one product line, with its materials' requirement in [配料需求] (short ones
// in red). The caller fills it through Prepare, sets LineMode and IsNew (and, for LineMode 3, the
// pending line), a caption, and shows it modally.
class TscjgxgspForm : public QDialog {
    Q_OBJECT
public:
    explicit TscjgxgspForm(QWidget* parent = nullptr);

    int LineMode = 0;               // ProductionLineTarget
    bool IsNew = false;             // with LineMode 1: append (true) or change the current pick line
    double UnitProductionCost = 0;
    qint64 PendingLineId = 0;       // LineMode 3: 编号 of the line in [生产单明细]
    QString PendingOrder;           // LineMode 3: 单据号 of its order

    QLabel* Label11 = nullptr;   // 商品编号
    QLabel* Label12 = nullptr;   // 商品名称
    QLabel* Label13 = nullptr;   // 规格型号
    QLabel* Label14 = nullptr;   // 单位
    QLabel* Label15 = nullptr;   // 生产厂商
    QLabel* Label16 = nullptr;   // 颜色
    QLabel* Label17 = nullptr;   // 当前库存
    QLabel* Label18 = nullptr;   // 备注
    QLineEdit* Edit1 = nullptr;  // 生产数量
    QGroupBox* GroupBox2 = nullptr;    // 该产品包含配料信息
    ui::DataGrid* DBGrid1 = nullptr;   // 配料需求
    QPushButton* BitBtn1 = nullptr;    // 确定
    QPushButton* BitBtn2 = nullptr;    // 取消

    // The product's values from [商品信息], the requirement as given (written to 配料需求), the unit
    // cost and the quantity text; false, nothing shown, when the product is gone.
    bool Prepare(const QString& product, std::vector<MaterialNeed> needs, double unitCost, const QString& quantityText);
    const std::vector<MaterialNeed>& Needs() const { return needs_; }

    void Edit1Change();    // the quantity box changed
    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消, also Esc

    void reject() override;

private:
    void showNeeds();
    void writeLine(const LineFigures& f);

    std::vector<MaterialNeed> needs_;
};

// The line dialog for a new pick line of `product` (quantity 1, the new-line rule), shown modally.
// "请先选择加工产品！" without a product; nothing when it is gone from [商品信息].
void AddProductionPickLine(const QString& product);
// The line dialog on a line of `quantity` whose materials are `materials` (the product's bill, or a stored
// line's rows), by the existing-line rule, with LineMode `mode`; false when the product is gone. For
// LineMode 3 the caller sets PendingOrder and PendingLineId on the dialog first (the order's totals are
// summed again from its lines, so the old figures are not needed):
//
//   auto& d = forms::get<TscjgxgspForm>();
//   d.PendingOrder = number; d.PendingLineId = id;
//   OpenProductionLine(product, StoredMaterialLines(c, id), q, kProductionPendingLine);
bool OpenProductionLine(const QString& product, const std::vector<BomLine>& materials, double quantity, int mode);

// LineMode 3's write: the pending line's material rows and line take the quantity, the line the total,
// and its order's totals are summed again from its lines, in one transaction; db::Error, nothing written,
// when the order is no longer pending or the line not its own.
void ChangePendingProductionLine(db::Connection& c, const QString& order, qint64 lineId, const LineFigures& f);
