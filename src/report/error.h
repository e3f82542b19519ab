#pragma once
#include <QString>
#include <stdexcept>

namespace report {

// A report that cannot be laid out as asked: an unknown item name, a field the data does not offer,
// an expression that cannot be read. Always a mistake of the calling window, so it is loud.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace report
