#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

// One instance of each window, made on first use and kept until the program ends (or a test resets
// the set), so every window keeps its state between openings.
namespace forms {

namespace detail {
struct Registry {
    std::unordered_map<std::type_index, QWidget*> byType;
    std::vector<QWidget*> order;   // creation order, destroyed in reverse
};
Registry& registry();
}  // namespace detail

template <class T>
T& get() {
    auto& r = detail::registry();
    auto it = r.byType.find(typeid(T));
    if (it != r.byType.end()) return *static_cast<T*>(it->second);
    T* w = new T();
    r.byType.emplace(typeid(T), w);
    r.order.push_back(w);
    return *w;
}

template <class T>
bool exists() {
    return detail::registry().byType.count(typeid(T)) != 0;
}

// Destroys every window, newest first.
void reset();

}  // namespace forms
