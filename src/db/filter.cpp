#include "db/filter.h"

#include "db/dataset.h"
#include "db/error.h"
#include "db/value.h"

namespace db {

struct Filter::Node {
    enum Op { Contains, StartsWith, Eq, Ne, Lt, Le, Gt, Ge, And, Or, Not };
    Op op;
    QString column;
    SqlValue value;          // the operand as the engine would bind it
    QString foldedText;      // the operand's text, ASCII folded
    std::shared_ptr<const Node> a, b;
};

namespace {

using Node = Filter::Node;

std::shared_ptr<const Node> leaf(Node::Op op, const QString& column, const QVariant& v) {
    auto n = std::make_shared<Node>();
    n->op = op;
    n->column = column;
    n->value = toSqlValue(v);
    if (n->value.kind == SqlValue::Text)
        n->foldedText = foldAscii(QString::fromUtf8(n->value.bytes));
    else if (n->value.kind == SqlValue::Int)
        n->foldedText = QString::number(n->value.i);
    else if (n->value.kind == SqlValue::Real)
        n->foldedText = QVariant(n->value.r).toString();
    return n;
}

bool isNumber(const QVariant& v) {
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
}

// <0, 0, >0 as the engine orders the two values: numbers by value, otherwise text case-insensitively.
int compare(const QVariant& cell, const Node& n) {
    if (isNumber(cell) && (n.value.kind == SqlValue::Int || n.value.kind == SqlValue::Real)) {
        const double x = cell.toDouble();
        const double y = n.value.kind == SqlValue::Int ? double(n.value.i) : n.value.r;
        if (cell.typeId() == QMetaType::LongLong && n.value.kind == SqlValue::Int) {
            const qint64 xi = cell.toLongLong();
            return xi < n.value.i ? -1 : xi > n.value.i ? 1 : 0;
        }
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return foldAscii(cell.toString()).compare(n.foldedText);
}

bool eval(const Node& n, const Dataset& ds, int row) {
    switch (n.op) {
    case Node::And: return eval(*n.a, ds, row) && eval(*n.b, ds, row);
    case Node::Or: return eval(*n.a, ds, row) || eval(*n.b, ds, row);
    case Node::Not: return !eval(*n.a, ds, row);
    default: break;
    }
    const int col = ds.fieldIndex(n.column);
    if (col < 0) throw Error(QStringLiteral("过滤条件中的字段不存在：") + n.column);
    const QVariant cell = ds.storedValue(row, col);
    if (!cell.isValid() || cell.isNull()) return n.op == Node::Eq && n.value.kind == SqlValue::Null;
    if (n.value.kind == SqlValue::Null) return n.op == Node::Ne;
    switch (n.op) {
    case Node::Contains: return foldAscii(cell.toString()).contains(n.foldedText);
    case Node::StartsWith: return foldAscii(cell.toString()).startsWith(n.foldedText);
    case Node::Eq: return compare(cell, n) == 0;
    case Node::Ne: return compare(cell, n) != 0;
    case Node::Lt: return compare(cell, n) < 0;
    case Node::Le: return compare(cell, n) <= 0;
    case Node::Gt: return compare(cell, n) > 0;
    case Node::Ge: return compare(cell, n) >= 0;
    default: return false;
    }
}

Filter combine(Node::Op op, const Filter& a, const Filter& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    auto n = std::make_shared<Node>();
    n->op = op;
    n->a = a.node();
    n->b = b.node();
    return Filter(n);
}

}  // namespace

bool Filter::matches(const Dataset& ds, int row) const { return !node_ || eval(*node_, ds, row); }

Filter contains(const QString& column, const QString& text) {
    return Filter(leaf(Node::Contains, column, text));
}
Filter startsWith(const QString& column, const QString& text) {
    return Filter(leaf(Node::StartsWith, column, text));
}
Filter equals(const QString& column, const QVariant& value) { return Filter(leaf(Node::Eq, column, value)); }
Filter notEquals(const QString& column, const QVariant& value) { return Filter(leaf(Node::Ne, column, value)); }
Filter less(const QString& column, const QVariant& value) { return Filter(leaf(Node::Lt, column, value)); }
Filter lessOrEqual(const QString& column, const QVariant& value) { return Filter(leaf(Node::Le, column, value)); }
Filter greater(const QString& column, const QVariant& value) { return Filter(leaf(Node::Gt, column, value)); }
Filter greaterOrEqual(const QString& column, const QVariant& value) {
    return Filter(leaf(Node::Ge, column, value));
}
Filter operator&&(const Filter& a, const Filter& b) { return combine(Node::And, a, b); }
Filter operator||(const Filter& a, const Filter& b) { return combine(Node::Or, a, b); }
Filter operator!(const Filter& a) {
    if (a.isEmpty()) return a;
    auto n = std::make_shared<Node>();
    n->op = Node::Not;
    n->a = a.node();
    return Filter(n);
}

}  // namespace db
