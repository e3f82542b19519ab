/*
 * Finds a window's editable number fields, reads and writes their text, and counts the stored
 * numbers that break the bounds, so that counts taken before and after an action can be compared.
 * numbersPastRules leaves out columns whose count is zero, and grown reads a missing key as zero,
 * so the two work together. The table list and its SQL are built on first use and kept for the
 * whole process, separately for each value of minusOne.
 */
#include "numberwalk.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QSet>

#include "db/connection.h"
#include "db/statement.h"
#include "ui/currencyedit.h"
#include "ui/keyfilters.h"
#include "ui/numbercheck.h"

namespace numberwalk {

namespace {

// Looks at direct children only and returns the first filter found, or null when the field has
// none.
const ui::CharacterKeyFilter* keyFilterOf(const QWidget* field) {
    for (QObject* child : field->children())
        if (auto* f = dynamic_cast<const ui::CharacterKeyFilter*>(child)) return f;
    return nullptr;
}

bool isNumberField(QWidget* w) {
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (!edit || edit->isReadOnly()) return false;
    // A spin box holds its line edit as a child, so the parent tells such an edit apart.
    if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) return false;   // bounded by its range
    if (qobject_cast<ui::CurrencyEdit*>(edit)) return true;
    const ui::CharacterKeyFilter* f = keyFilterOf(edit);
    return f && f->rule() != ui::CharacterKeyFilter::Rule::DigitsOnly;   // digits only: codes and telephones
}

}  // namespace

// The focus chain is walked first to give tab order, then findChildren adds fields the chain
// missed; seen keeps a field from being listed twice. Both walks can reach widgets of another
// window, so take compares window() first.
std::vector<QWidget*> numberFields(QWidget* window) {
    std::vector<QWidget*> out;
    QSet<QWidget*> seen;
    auto take = [&](QWidget* w) {
        if (seen.contains(w) || w->window() != window || !isNumberField(w)) return;
        seen.insert(w);
        out.push_back(w);
    };
    // The chain is circular, so coming back to the window ends the walk.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) take(w);
    for (QWidget* w : window->findChildren<QWidget*>()) take(w);
    return out;
}

bool takesNoSign(QWidget* field) { return ui::markedNotNegative(field); }

// Fields without an object name in the same window class share one key.
QString fieldKey(QWidget* field) {
    return QString::fromLatin1(field->window()->metaObject()->className()) + QLatin1Char('.') + field->objectName();
}

// setText sends no key events, so a key filter does not see this text, and textEdited is not
// emitted. Other widgets are left alone.
void setFieldText(QWidget* field, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->setText(text);
}

QString fieldText(QWidget* field) {
    auto* edit = qobject_cast<QLineEdit*>(field);
    return edit ? edit->text() : QString();
}

Counts numbersPastRules(db::Connection& c, bool minusOne) {
    // one statement per table, a sum per column; the schema is the same in every test database
    struct Table {
        QString name, sql;
        QStringList columns;
    };
    static std::vector<Table> plain, withMinusOne;
    std::vector<Table>& tables = minusOne ? withMinusOne : plain;
    if (tables.empty()) {
        const QStringList names =
            c.scalar("select group_concat(name, char(10)) from sqlite_master where type='table' and name not like 'sqlite_%'")
                .toString()
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& t : names) {
            Table table{t, {}, {}};
            db::Statement& info = c.prepare(QStringLiteral("pragma table_info([%1])").arg(t));
            info.reset();
            while (info.step()) table.columns << info.value(1).toString();
            info.reset();
            QStringList sums;
            for (const QString& col : table.columns) {
                // Only values stored as numbers count: a column holding 5, -2e11 and the text
                // '3e11' gives 1. total() yields 0 rather than null for an empty table.
                QString past = QStringLiteral("abs([%1]) >= 1e11").arg(col);
                if (minusOne) past = QStringLiteral("(%1 or [%2] = -1)").arg(past, col);
                sums << QStringLiteral("total(typeof([%1]) in ('real','integer') and %2)").arg(col, past);
            }
            table.sql = QStringLiteral("select %1 from [%2]").arg(sums.join(QLatin1Char(',')), t);
            tables.push_back(std::move(table));
        }
    }
    Counts counts;
    for (const Table& t : tables) {
        const auto row = c.readRow(t.sql);
        if (!row) continue;
        // Sums were selected in the order of columns, so index i fits both lists.
        for (int i = 0; i < t.columns.size(); ++i)
            if (const long long n = (*row)[i].toLongLong()) counts[t.name + QLatin1Char('.') + t.columns[i]] = n;
    }
    return counts;
}

// Only increases are listed: 2 before and 5 after gives "+3", while a count that fell or stayed
// equal gives no line.
QStringList grown(const Counts& before, const Counts& after) {
    QStringList out;
    for (const auto& [key, n] : after) {
        const auto it = before.find(key);
        const long long was = it == before.end() ? 0 : it->second;
        if (n > was) out << QStringLiteral("%1 +%2").arg(key).arg(n - was);
    }
    return out;
}

}  // namespace numberwalk
