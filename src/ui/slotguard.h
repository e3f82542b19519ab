#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// No error leaves a slot: an exception thrown through Qt's event loop ends the program. Every connect of a
// window goes through ui::on, which runs the handler inside ui::guarded: a db::Error, a report::Error or any
// other std::exception is shown with ui::error (its own text) and the window goes on.
//
//   ui::on(BitBtn3, &QPushButton::clicked, this, &TcgjhForm::BitBtn3Click);      // signal args dropped
//   ui::on(DBGrid2, &ui::DataGrid::currentRowChanged, this, [this](int) { DBGrid2RowChanged(); });
//   ui::on(DateEdit1, &QDateEdit::dateChanged, this, [this] { ShowNextNumber(); });
namespace ui {

// Runs `f`; an exception it throws is shown with ui::error instead of propagating. True when it ran through.
bool guarded(const std::function<void()>& f);

// The text ui::guarded shows for the exception being handled (call only inside a catch block).
QString currentExceptionText();

// Tests that drive whole windows learn of every exception the guard caught (an empty function: none).
using CaughtObserver = std::function<void(const QString& text)>;
void setCaughtObserver(CaughtObserver observer);

namespace detail {

// Calls `h` (through `r` when it is a member function) with the longest leading part of the signal's
// arguments it accepts, as Qt does for a slot that takes fewer arguments than its signal.
template <class Receiver, class Handler, class Tuple, size_t... I>
void invokePrefix(Receiver* r, Handler& h, Tuple& args, std::index_sequence<I...>) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<Handler&, Receiver*, std::tuple_element_t<I, Tuple>...>)
            std::invoke(h, r, std::get<I>(std::move(args))...);
        else
            invokePrefix(r, h, args, std::make_index_sequence<sizeof...(I) - 1>{});
    } else {
        if constexpr (std::is_invocable_v<Handler&, std::tuple_element_t<I, Tuple>...>)
            std::invoke(h, std::get<I>(std::move(args))...);
        else
            invokePrefix(r, h, args, std::make_index_sequence<sizeof...(I) - 1>{});
    }
}

template <class Receiver, class Handler, class... Args>
void invokeHandler(Receiver* r, Handler& h, Args&&... args) {
    std::tuple<Args&&...> all(std::forward<Args>(args)...);
    invokePrefix(r, h, all, std::make_index_sequence<sizeof...(Args)>{});
}

}  // namespace detail

// `handler` (a member function of `receiver`, or any callable) wrapped for a connect.
template <class Receiver, class Handler>
auto guard(Receiver* receiver, Handler handler) {
    return [receiver, handler = std::move(handler)](auto&&... args) mutable -> void {
        guarded([&] { detail::invokeHandler(receiver, handler, std::forward<decltype(args)>(args)...); });
    };
}

// connect(sender, signal, receiver, handler) with the handler guarded; the connection ends with the receiver.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection on(Sender* sender, Signal signal, Receiver* receiver, Handler handler) {
    return QObject::connect(sender, signal, receiver, guard(receiver, std::move(handler)));
}

}  // namespace ui
