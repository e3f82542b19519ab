#pragma once
#include <QString>

namespace db::sqltext {

// What a select's text says about whether its rows can be written back, read outside brackets,
// quotes, comments and parentheses.
struct SelectShape {
    bool isSelect = false;      // the text starts with SELECT
    bool grouped = false;       // DISTINCT, GROUP BY, HAVING, UNION, INTERSECT or EXCEPT at the top level
    int fromPos = -1;           // offset of the top-level FROM, -1 when none
};
SelectShape analyse(const QString& sql);

// The text with `extra` added as the last result column (before the top-level FROM), so ordinal
// ORDER BY positions keep their meaning. Empty when the text has no top-level FROM.
QString withExtraColumn(const QString& sql, const QString& extra);

// An identifier quoted for SQL text; names come from the schema, never from typed input.
QString quoteIdent(const QString& name);

}  // namespace db::sqltext
