#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// Every engine failure reaches the caller as this exception, carrying the engine's message.
// Texts never contain the database key.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), text_(message) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace db
