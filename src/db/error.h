#pragma once
#include <QString>
#include <stdexcept>

struct sqlite3;

namespace db {

// Every failure of the data layer reaches the caller as this exception. The program's own refusals carry
// their text alone (code 0); an engine failure carries a Chinese text of what happened and what to do,
// the engine's own words as a detail line after it, and the engine's extended result code.
// Texts never contain the database key, nor the statement.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : Error(message, 0, QString()) {}
    Error(const QString& message, int code, const QString& detail);
    const QString& text() const { return text_; }
    int code() const { return code_; }                  // SQLite's extended result code; 0: not the engine's
    const QString& detail() const { return detail_; }   // the engine's own text

private:
    QString text_;
    QString detail_;
    int code_;
};

// What the operator is told for an engine failure of `code` (primary or extended), before the detail.
QString engineFailureText(int code);

// The engine failure of `code` with the engine's text: the Chinese text and its detail line.
Error engineError(int code, const QString& engineText);

// The last failure of the handle, as engineError().
Error lastEngineError(sqlite3* handle);

}  // namespace db
