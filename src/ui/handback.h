#pragma once
#include <QString>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

// Where an earlier window hands its result back to a later one: the later subsystem registers a target
// under its caller code (a named constant beside its registration), and the earlier window delivers to
// whatever code it was opened with.
//
//   ui::HandBack<const QString&>& SupplierPickerTargets();       // the picker's own list, named "TxzghsForm"
//   SupplierPickerTargets().add(kCgjhSupplierCaller, [](const QString& name) { ... });   // registration.cpp
//   SupplierPickerTargets().deliver(CallerCode, name);                                   // the picker
namespace ui {

// A second registration of a command or caller code: a programming mistake, refused at start.
class RegistrationError : public std::logic_error {
public:
    explicit RegistrationError(const QString& text) : std::logic_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

template <class... Args>
class HandBack {
public:
    using Target = std::function<void(Args...)>;

    // `owner` names the window in a refusal.
    explicit HandBack(QString owner = {}) : owner_(std::move(owner)) {}

    // Throws RegistrationError when the code is taken: a code is never silently replaced.
    void add(int callerCode, Target target) {
        if (!targets_.emplace(callerCode, std::move(target)).second)
            throw RegistrationError(QStringLiteral("“%1”的调用代码%2已经登记过，不能再次登记！").arg(owner_).arg(callerCode));
    }
    void remove(int callerCode) { targets_.erase(callerCode); }
    bool has(int callerCode) const { return targets_.count(callerCode) != 0; }
    // False when no target is registered for the code.
    bool deliver(int callerCode, Args... args) const {
        auto it = targets_.find(callerCode);
        if (it == targets_.end()) return false;
        it->second(args...);
        return true;
    }

    // For tests: `target` stands under `code` while the object lives; then what was there comes back.
    class Scoped {
    public:
        Scoped(HandBack& h, int code, Target target) : h_(h), code_(code) {
            auto it = h_.targets_.find(code);
            if (it != h_.targets_.end()) {
                previous_ = std::move(it->second);
                had_ = true;
            }
            h_.targets_[code] = std::move(target);
        }
        ~Scoped() {
            if (had_)
                h_.targets_[code_] = std::move(previous_);
            else
                h_.targets_.erase(code_);
        }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        HandBack& h_;
        int code_;
        Target previous_;
        bool had_ = false;
    };

private:
    QString owner_;
    std::map<int, Target> targets_;
};

}  // namespace ui
