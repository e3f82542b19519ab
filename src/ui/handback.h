#pragma once
#include <QString>
#include <functional>
#include <map>

// Where an earlier window hands its result back to a later one: the later subsystem registers a target
// under its caller code, and the earlier window delivers to whatever code it was opened with.
namespace ui {

template <class... Args>
class HandBack {
public:
    using Target = std::function<void(Args...)>;
    void add(int callerCode, Target target) { targets_[callerCode] = std::move(target); }
    void remove(int callerCode) { targets_.erase(callerCode); }
    bool has(int callerCode) const { return targets_.count(callerCode) != 0; }
    // False when no target is registered for the code.
    bool deliver(int callerCode, Args... args) const {
        auto it = targets_.find(callerCode);
        if (it == targets_.end()) return false;
        it->second(args...);
        return true;
    }

private:
    std::map<int, Target> targets_;
};

}  // namespace ui
