#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Dataset;

// A typed row predicate. Text matches case-insensitively for ASCII letters and literally: a '*', '%' or
// quote in the operator's text is just a character. Built with contains/equals/... and && || !.
class Filter {
public:
    Filter() = default;                             // empty: matches every row
    bool isEmpty() const { return !node_; }
    // `row` is a row index of the dataset's stored rows.
    bool matches(const Dataset& ds, int row) const;

    struct Node;
    explicit Filter(std::shared_ptr<const Node> n) : node_(std::move(n)) {}
    const std::shared_ptr<const Node>& node() const { return node_; }

private:
    std::shared_ptr<const Node> node_;
};

// A filter with its columns looked up once, for testing many stored rows of one open dataset. A text
// cell is matched where it lies, without a copy. An unknown column throws db::Error when a row is tested.
class BoundFilter {
public:
    BoundFilter(const Filter& f, const Dataset& ds);
    bool matches(int storedRow) const { return root_ < 0 || eval(size_t(root_), storedRow); }

    struct Item {
        const Filter::Node* node;
        int column;   // -1 when unknown
        int a, b;     // children for And, Or, Not
    };

private:
    int add(const Filter::Node& n);
    bool eval(size_t item, int row) const;

    Filter filter_;   // holds the nodes the items point to
    const Dataset& ds_;
    std::vector<Item> items_;
    int root_ = -1;
};

Filter contains(const QString& column, const QString& text);        // like '*text*'
Filter startsWith(const QString& column, const QString& text);      // like 'text*'
Filter equals(const QString& column, const QVariant& value);        // text: case-insensitive equality
Filter notEquals(const QString& column, const QVariant& value);
Filter less(const QString& column, const QVariant& value);
Filter lessOrEqual(const QString& column, const QVariant& value);
Filter greater(const QString& column, const QVariant& value);
Filter greaterOrEqual(const QString& column, const QVariant& value);
Filter operator&&(const Filter& a, const Filter& b);                 // an empty side is ignored
Filter operator||(const Filter& a, const Filter& b);
Filter operator!(const Filter& a);

}  // namespace db
