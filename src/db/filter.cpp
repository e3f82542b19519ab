/*
 * Builds row predicates as trees of shared, constant nodes and tests them against a dataset's
 * stored rows. The factory functions make leaves whose operand is converted and folded once, and
 * the operators join existing trees without copying them. Filter::matches walks the tree and looks
 * up a column by name at every leaf it reaches, while BoundFilter flattens the tree into a vector
 * with the column indexes already found. Both end in testCell, so they judge a cell alike. A
 * BoundFilter refers to its dataset, must not outlive it, and relies on the columns staying as
 * they were when it was built.
 */
#include "db/filter.h"

#include "db/dataset.h"
#include "db/error.h"
#include "db/value.h"

#include <algorithm>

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
    // Numbers get a text form too, since a numeric operand can meet a text cell and contains or
    // startsWith work on text only: the operand 12 is kept as "12".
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
        // Two integers are compared as integers because a double is exact only up to 2^53:
        // 9007199254740993 and 9007199254740992 would come out equal.
        if (cell.typeId() == QMetaType::LongLong && n.value.kind == SqlValue::Int) {
            const qint64 xi = cell.toLongLong();
            return xi < n.value.i ? -1 : xi > n.value.i ? 1 : 0;
        }
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // At least one side is not a number, so both are compared as text: a cell 10 is less than the
    // text operand "9", because '1' sorts before '9'.
    return compareNoCase(cell.toString(), n.foldedText);
}

// `cell` folded as foldAscii() does, against the folded `key`: the answers QString gives on the folded copy.
bool foldedStartsWith(QStringView cell, QStringView key, qsizetype at = 0) {
    // Lengths are not checked here: the caller must make sure that at + key.size() does not exceed
    // cell.size().
    const char16_t* h = cell.utf16() + at;
    const char16_t* k = key.utf16();
    for (qsizetype i = 0, m = key.size(); i < m; ++i)
        if (foldAscii(h[i]) != k[i]) return false;
    return true;
}

bool foldedContains(QStringView cell, QStringView key) {
    const qsizetype n = cell.size(), m = key.size();
    // An empty key is found in every text; returning here also keeps key[0] below from being read
    // when there is none.
    if (m == 0) return true;
    if (m > n) return false;
    const char16_t first = key.utf16()[0];
    const char16_t* h = cell.utf16();
    // The bound keeps the whole key inside the cell: with n = 5 and m = 2 the last start tried is
    // 3. Comparing the first character here spares most calls.
    for (qsizetype i = 0; i + m <= n; ++i)
        if (foldAscii(h[i]) == first && foldedStartsWith(cell, key, i)) return true;
    return false;
}

bool test(const Node& n, const QVariant& cell);

// A text cell tested in the dataset's folded copy of its column; every other kind through its QVariant.
bool testCell(const Node& n, const Dataset& ds, int row, int col) {
    if (ds.storedKind(row, col) != SqlValue::Text) return test(n, ds.storedValue(row, col));
    // A text cell is not null, so against a null operand only notEquals holds, the same answer
    // test() gives.
    if (n.value.kind == SqlValue::Null) return n.op == Node::Ne;
    const QStringView cell = ds.storedFoldedText(row, col);   // folded once per read of the rows
    switch (n.op) {
    case Node::Contains: return foldedContains(cell, n.foldedText);
    case Node::StartsWith: return cell.size() >= n.foldedText.size() && foldedStartsWith(cell, n.foldedText);
    case Node::Eq: return compareNoCase(cell, n.foldedText) == 0;
    case Node::Ne: return compareNoCase(cell, n.foldedText) != 0;
    case Node::Lt: return compareNoCase(cell, n.foldedText) < 0;
    case Node::Le: return compareNoCase(cell, n.foldedText) <= 0;
    case Node::Gt: return compareNoCase(cell, n.foldedText) > 0;
    case Node::Ge: return compareNoCase(cell, n.foldedText) >= 0;
    default: return false;
    }
}

bool eval(const Node& n, const Dataset& ds, int row) {
    switch (n.op) {
    // The right side is not evaluated when the left one decides, so an unknown column there throws
    // only for a row that reaches it.
    case Node::And: return eval(*n.a, ds, row) && eval(*n.b, ds, row);
    case Node::Or: return eval(*n.a, ds, row) || eval(*n.b, ds, row);
    case Node::Not: return !eval(*n.a, ds, row);
    default: break;
    }
    const int col = ds.fieldIndex(n.column);
    if (col < 0) throw Error(QStringLiteral("过滤条件中的字段不存在：") + n.column);
    return testCell(n, ds, row, col);
}

bool test(const Node& n, const QVariant& cell) {
    // A null cell passes only equals with a null operand and fails every other comparison,
    // notEquals included. Not simply inverts the result, so a null cell fails notEquals(c, 5) but
    // passes !equals(c, 5).
    if (!cell.isValid() || cell.isNull()) return n.op == Node::Eq && n.value.kind == SqlValue::Null;
    if (n.value.kind == SqlValue::Null) return n.op == Node::Ne;
    switch (n.op) {
    // Numeric cells are searched in their text form: a cell 125 contains "2".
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
    // An empty side drops out for Or as well: a || empty gives a, not every row. Conditions can
    // thus be gathered starting from an empty Filter.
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

BoundFilter::BoundFilter(const Filter& f, const Dataset& ds) : filter_(f), ds_(ds) {
    if (filter_.node()) root_ = add(*filter_.node());
}

int BoundFilter::add(const Node& n) {
    const int at = int(items_.size());
    // The item is pushed before its children so that a parent precedes them: a && b is stored as
    // And at 0, a at 1 and b at 2. The recursion can reallocate items_, so the item is reached
    // again by index below, never through a reference held across add().
    items_.push_back({&n, -1, -1, -1});
    if (n.op == Node::And || n.op == Node::Or || n.op == Node::Not) {
        const int a = add(*n.a);
        const int b = n.b ? add(*n.b) : -1;
        items_[size_t(at)].a = a;
        items_[size_t(at)].b = b;
    } else {
        // An unknown column is stored as -1 and not refused here; eval() throws when a row reaches
        // this leaf.
        items_[size_t(at)].column = ds_.fieldIndex(n.column);
    }
    return at;
}

bool BoundFilter::eval(size_t i, int row) const {
    const Item& it = items_[i];
    switch (it.node->op) {
    case Node::And: return eval(size_t(it.a), row) && eval(size_t(it.b), row);
    case Node::Or: return eval(size_t(it.a), row) || eval(size_t(it.b), row);
    case Node::Not: return !eval(size_t(it.a), row);
    default: break;
    }
    if (it.column < 0) throw Error(QStringLiteral("过滤条件中的字段不存在：") + it.node->column);
    return testCell(*it.node, ds_, row, it.column);
}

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
    // Negating an empty filter leaves it empty, so it still matches every row instead of none.
    if (a.isEmpty()) return a;
    auto n = std::make_shared<Node>();
    n->op = Node::Not;
    n->a = a.node();
    return Filter(n);
}

}  // namespace db
