#include "app/importmodes.h"

#include <algorithm>
#include <stdexcept>

namespace lineimport {

namespace {

// Table and field names go into the statement's text: registered names only, never a bracket.
bool plainName(const QString& name) { return !name.trimmed().isEmpty() && !name.contains(QLatin1Char(']')); }

QString faultOf(const Mode& m) {
    if (!plainName(m.workingTable)) return QStringLiteral("没有工作表");
    const bool hasCode = std::any_of(m.columns.begin(), m.columns.end(),
                                     [](const Column& c) { return c.kind == Column::Kind::Code; });
    if (!hasCode) return QStringLiteral("没有商品编号列");
    for (const Column& c : m.columns)
        if (c.kind != Column::Kind::Skip && !plainName(c.field)) return QStringLiteral("列名不正确");
    if (m.keepsTotal() && !m.handBack) return QStringLiteral("有金额列却没有交回金额的去处");
    return {};
}

}  // namespace

bool Mode::keepsTotal() const {
    return std::any_of(columns.begin(), columns.end(), [](const Column& c) { return c.kind == Column::Kind::Amount; });
}

// Runs from static registrations, before main: faults are kept, nothing is thrown yet.
void Registry::add(int mode, Mode m) {
    const QString fault = faultOf(m);
    if (!fault.isEmpty()) {
        faults_ << QStringLiteral("导入方式%1：%2").arg(mode).arg(fault);
        return;
    }
    if (!modes_.emplace(mode, std::move(m)).second) faults_ << QStringLiteral("导入方式%1登记了两次").arg(mode);
}

void Registry::check() const {
    if (!faults_.isEmpty()) throw std::logic_error(faults_.join(QLatin1Char('\n')).toStdString());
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
    const QString fault = faultOf(*m);
    if (!fault.isEmpty()) throw std::logic_error(fault.toStdString());
    modes_[mode] = std::move(*m);
}

Registry& Modes() {
    static Registry r;
    return r;
}

ScopedMode::ScopedMode(int mode, Mode m) : mode_(mode), previous_(FindMode(mode)) { Modes().replace(mode, std::move(m)); }

ScopedMode::~ScopedMode() { Modes().replace(mode_, std::move(previous_)); }

}  // namespace lineimport
