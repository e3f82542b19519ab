#pragma once
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "data/workingtables.h"

// The line import "数据导入" (TsjdrForm) appends lines read from a workbook to the working table of the
// document window that opened it. It knows no document window: each `ImportMode` is registered by the
// subsystem that owns the window, with its working table, the sheet's columns from A on and what to hand
// back when the lines are in. The modes are numbered 1 purchase receipt, 2 sale, 3 transfer, 4 requisition,
// each a named constant beside its subsystem's registration.cpp, which registers it with the rest:
//
//   app::RegisterOpeners reg([] {
//       using namespace lineimport;
//       Mode m;
//       m.table = WorkingTable::Lines;                                            // 临时单据
//       m.columns = {Code("商品编号"), Text("商品名称"), Text("单位"), Text("规格型号"), Text("颜色"),
//                    Number("单价"), Number("数量"), Amount("总金额")};            // sheet columns A to H
//       m.linesAppended = [] { korvexsDMForm().ADODS_tmpdj.refresh(); };          // the grid shows them
//       m.handBack = [](double total) { /* amount due := total; amount paid := amount due */ };
//       Modes().add(kReceiptImportMode, m);                                       // a taken mode is refused
//   });
//
// and the window's "数据导入" opens the import with its caption, its next 序号 and (with an Amount
// column) its amount due:
//
//   forms::get<TsjdrForm>().OpenForMode(kReceiptImportMode, "进货单导入", lineCount + 1, CurrencyEdit1->value());
//
// A mode without an Amount column (transfers, requisitions: Number("数量") in F) has no hand-back and is
// opened without a total: OpenForMode(mode, "调拨单导入", lineCount + 1).
namespace lineimport {

// One sheet column and the working-table column it fills.
struct Column {
    enum class Kind {
        Skip,     // not read
        Code,     // text; an empty (or blank) cell is a fault of the sheet
        Text,     // stored as it stands; a number gives the number's text
        Number,   // blank gives 0; anything but a number is a fault of the sheet
        Rate,     // a Number from 0 to 1 (折扣率: 0.85 for 八五折)
        Amount,   // a Number whose value (when the cell has one) is added to ImportTotal
    };
    Kind kind = Kind::Skip;
    QString field;
};

inline Column Skip() { return {Column::Kind::Skip, {}}; }
inline Column Code(const char* field) { return {Column::Kind::Code, QString::fromUtf8(field)}; }
inline Column Text(const char* field) { return {Column::Kind::Text, QString::fromUtf8(field)}; }
inline Column Number(const char* field) { return {Column::Kind::Number, QString::fromUtf8(field)}; }
inline Column Rate(const char* field) { return {Column::Kind::Rate, QString::fromUtf8(field)}; }
inline Column Amount(const char* field) { return {Column::Kind::Amount, QString::fromUtf8(field)}; }

// Every number of a sheet is held to ui::kLargestNumber and is not negative: no mode gives a sign a use
// (returns are documents of their own). A row with an Amount column and Number columns 单价 and 数量 must
// hold their product, to the cent and with the row's Rate (折扣率) where the sheet has one.
bool isNumberColumn(Column::Kind kind);

struct Mode {
    WorkingTable table = WorkingTable::Lines;    // a table with 序号, which the import numbers
    std::vector<Column> columns;                 // sheet columns A, B, C … in order; later ones are not read
    std::function<void()> linesAppended;         // after the lines are stored: the caller's grid reads them
    std::function<void(double total)> handBack;  // with an Amount column: the new ImportTotal for the caller

    bool keepsTotal() const;
};

// The modes the import knows.
class Registry {
public:
    // Throws ui::RegistrationError when the mode is taken or does not fit its table (a column the table
    // lacks or of the other type, no Code column, an Amount column without a hand-back).
    void add(int mode, Mode m);
    std::optional<Mode> find(int mode) const;
    // For tests: puts `m` in place (checked as add does), or takes the mode out with nullopt.
    void replace(int mode, std::optional<Mode> m);

private:
    std::map<int, Mode> modes_;
};

// The program's modes.
Registry& Modes();

// For tests: `m` stands as mode `mode` while the object lives; then what was there comes back.
class ScopedMode {
public:
    ScopedMode(int mode, Mode m);
    ~ScopedMode();
    ScopedMode(const ScopedMode&) = delete;
    ScopedMode& operator=(const ScopedMode&) = delete;

private:
    int mode_;
    std::optional<Mode> previous_;
};

}  // namespace lineimport
