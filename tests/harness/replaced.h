#pragma once
#include <utility>

namespace harness {

// A program-wide hook (a std::function the program's registrations set once per process) stands in for
// the test while this object lives, then what was there comes back, also when an assertion ends the test
// early.
//
//   harness::Replaced follower(RetailTotalFollower(), [&](double d) { total += d; });
template <class T>
class Replaced {
public:
    template <class V>
    Replaced(T& slot, V&& value) : slot_(slot), saved_(std::move(slot)) {
        slot_ = std::forward<V>(value);
    }
    ~Replaced() { slot_ = std::move(saved_); }
    Replaced(const Replaced&) = delete;
    Replaced& operator=(const Replaced&) = delete;

private:
    T& slot_;
    T saved_;
};

template <class T, class V>
Replaced(T&, V&&) -> Replaced<T>;

}  // namespace harness
