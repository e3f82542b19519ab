/*
 * Keeps the line-import modes in a map by number and refuses one that does not fit its working
 * table. Both add and replace pass a mode through check, which turns the first fault found by
 * faultOf into an exception, so what stands in the map has been checked. ScopedMode swaps a mode
 * in through replace and puts the earlier one back on destruction.
 */
#include "app/importmodes.h"

#include <algorithm>

#include "ui/handback.h"

namespace lineimport {

namespace {

const QString kSerial = QStringLiteral("序号");

// Empty when the mode fits its working table.
QString faultOf(const Mode& m) {
    const WorkingTableColumns& table = workingTableColumns(m.table);
    if (!table.serial()) return QStringLiteral("工作表“%1”没有序号").arg(table.table);
    bool hasCode = false;
    for (const Column& c : m.columns) {
        if (c.kind == Column::Kind::Skip) continue;
        const auto column = std::find_if(table.columns.begin(), table.columns.end(),
                                         [&](const WorkingColumn& w) { return w.name == c.field; });
        // 序号 is refused even though the table has it, since the import numbers the lines itself.
        if (column == table.columns.end() || c.field == kSerial)
            return QStringLiteral("工作表“%1”没有列“%2”").arg(table.table, c.field);
        const bool number = isNumberColumn(c.kind);
        // Number, Rate and Amount need a numeric column; Code and Text need one that is not.
        if (column->number != number) return QStringLiteral("列“%1”的类型不对").arg(c.field);
        hasCode = hasCode || c.kind == Column::Kind::Code;
    }
    if (!hasCode) return QStringLiteral("没有商品编号列");
    if (m.keepsTotal() && !m.handBack) return QStringLiteral("有金额列却没有交回金额的去处");
    return {};
}

void check(int mode, const Mode& m) {
    const QString fault = faultOf(m);
    if (!fault.isEmpty()) throw ui::RegistrationError(QStringLiteral("“数据导入”的导入方式%1不能登记：%2").arg(mode).arg(fault));
}

}  // namespace

bool isNumberColumn(Column::Kind kind) {
    return kind == Column::Kind::Number || kind == Column::Kind::Rate || kind == Column::Kind::Amount;
}

bool Mode::keepsTotal() const {
    return std::any_of(columns.begin(), columns.end(), [](const Column& c) { return c.kind == Column::Kind::Amount; });
}

void Registry::add(int mode, Mode m) {
    check(mode, m);
    // Tested before emplace, which would silently keep the old mode.
    if (modes_.count(mode))
        throw ui::RegistrationError(QStringLiteral("“数据导入”的导入方式%1已经登记过，不能再次登记！").arg(mode));
    modes_.emplace(mode, std::move(m));
}

std::optional<Mode> Registry::find(int mode) const {
    const auto it = modes_.find(mode);
    if (it == modes_.end()) return std::nullopt;
    return it->second;
}

void Registry::replace(int mode, std::optional<Mode> m) {
    if (!m) {
        modes_.erase(mode);
        return;
    }
    check(mode, *m);
    modes_[mode] = std::move(*m);
}

Registry& Modes() {
    static Registry r;
    return r;
}

// previous_ is read before the body replaces the entry; if the check throws there, the registry is
// unchanged.
ScopedMode::ScopedMode(int mode, Mode m) : mode_(mode), previous_(Modes().find(mode)) { Modes().replace(mode, std::move(m)); }

// An empty previous_ erases the entry, so a number that was free is free again.
ScopedMode::~ScopedMode() { Modes().replace(mode_, std::move(previous_)); }

}  // namespace lineimport
