#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// The line import "数据导入" (TsjdrForm) appends lines read from a workbook to the working table of the
// document window that opened it. It knows no document window: each `ImportMode` is registered by the
// subsystem that owns the window, with the working table, the sheet's columns from A on and what to hand
// back when the lines are in. One file per subsystem registers its modes:
//
//   [[maybe_unused]] const lineimport::RegisterMode mode1(1, [] {
//       using namespace lineimport;
//       Mode m;
//       m.workingTable = QStringLiteral("临时单据");
//       m.columns = {Code("商品编号"), Text("商品名称"), Text("单位"), Text("规格型号"), Text("颜色"),
//                    Number("单价"), Number("数量"), Amount("总金额")};            // sheet columns A to H
//       m.linesAppended = [] { korvexsDMForm().ADODS_tmpdj.refresh(); };          // the grid shows them
//       m.handBack = [](double total) { /* amount due := total; amount paid := amount due */ };
//       return m;
//   }());
//
// and the window's "数据导入" opens the import with its caption, next 序号 and (with an Amount column)
// its amount due:
//
//   forms::get<TsjdrForm>().OpenForMode(1, QStringLiteral("进货单导入"), lineCount + 1, CurrencyEdit1->value());
namespace lineimport {

// One sheet column and the working-table field it fills.
struct Column {
    enum class Kind {
        Skip,     // not read
        Code,     // text; an empty (or blank) cell is a fault of the sheet
        Text,     // stored as it stands; a number gives the number's text
        Number,   // blank gives 0; anything but a number is a fault of the sheet
        Amount,   // a Number whose value (when the cell has one) is added to ImportTotal
    };
    Kind kind = Kind::Skip;
    QString field;
};

inline Column Skip() { return {Column::Kind::Skip, {}}; }
inline Column Code(const char* field) { return {Column::Kind::Code, QString::fromUtf8(field)}; }
inline Column Text(const char* field) { return {Column::Kind::Text, QString::fromUtf8(field)}; }
inline Column Number(const char* field) { return {Column::Kind::Number, QString::fromUtf8(field)}; }
inline Column Amount(const char* field) { return {Column::Kind::Amount, QString::fromUtf8(field)}; }

struct Mode {
    QString workingTable;                        // its first column 序号 is numbered by the import
    std::vector<Column> columns;                 // sheet columns A, B, C … in order; later ones are not read
    std::function<void()> linesAppended;         // after the lines are stored: the caller's grid reads them
    std::function<void(double total)> handBack;  // with an Amount column: the new ImportTotal for the caller

    bool keepsTotal() const;
};

// The modes known to the import. A mode number given twice, or a mode without a working table or a Code
// column, is kept as a fault that check() reports: start-up stops on it.
class Registry {
public:
    void add(int mode, Mode m);
    void check() const;                              // throws std::logic_error naming every fault
    std::optional<Mode> find(int mode) const;
    void replace(int mode, std::optional<Mode> m);  // for tests: put in place, or take out with nullopt

private:
    std::map<int, Mode> modes_;
    QStringList faults_;
};

// The program's modes.
Registry& Modes();

// Registers a mode at program start: a static object in the owning subsystem's folder.
class RegisterMode {
public:
    RegisterMode(int mode, Mode m) { Modes().add(mode, std::move(m)); }
};

inline void CheckModes() { Modes().check(); }
inline std::optional<Mode> FindMode(int mode) { return Modes().find(mode); }

// For tests: puts `m` in place of mode `mode` (registered or not) while the object lives.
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
