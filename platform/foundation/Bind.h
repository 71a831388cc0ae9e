// Callbacks bound to a receiver that may go away before they run.
//
// bindWeak() turns a member function (or a callable taking the receiver first) into a callback
// that holds the receiver weakly. When the callback runs it locks the receiver, keeps it alive
// for the whole call, and does nothing at all once the receiver has died:
//
//     UserService::longon(params, bindWeak(self<LoginController>(), &LoginController::didLogOn),
//                         bindWeak(self<LoginController>(), &LoginController::didFail));
//     loader.load(url, bindWeak(self<Cell>(), [](Cell& cell, auto image) { cell.show(image); }));
//
// A member function may take fewer arguments than the callback is called with: the leading
// ones are passed, the rest dropped (a `tick()` serves a timer that passes itself). The result
// of the call is discarded; bound callbacks return void.
//
// The toolkit's receiver-bound forms (Timer::scheduled, RunLoop::performAfter,
// NotificationCenter::addObserver, Control::addTarget, BarButtonItem::create) are built on the
// same rule, so asynchronous code never captures a raw `this`.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace platform {

namespace detail {

// Calls `f(receiver, args[0..N))` for the largest N ≤ sizeof...(Args) that `f` accepts.
template <size_t N, typename F, typename T, typename Tuple> void callPrefix(F& f, T& receiver, Tuple&& args) {
    if constexpr (N == 0) {
        std::invoke(f, receiver);
    } else {
        [&]<size_t... I>(std::index_sequence<I...>) {
            std::invoke(f, receiver, std::get<I>(std::forward<Tuple>(args))...);
        }
        (std::make_index_sequence<N>{});
    }
}

template <size_t N, typename F, typename T, typename Tuple> constexpr bool acceptsPrefix() {
    return []<size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<F&, T&, std::tuple_element_t<I, std::remove_reference_t<Tuple>>...>;
    }
    (std::make_index_sequence<N>{});
}

template <size_t N, typename F, typename T, typename Tuple>
void callLongestPrefix(F& f, T& receiver, Tuple&& args) {
    if constexpr (acceptsPrefix<N, F, T, Tuple>()) {
        callPrefix<N>(f, receiver, std::forward<Tuple>(args));
    } else {
        static_assert(N > 0, "bindWeak: the method cannot be called with the callback's arguments");
        if constexpr (N > 0) callLongestPrefix<N - 1>(f, receiver, std::forward<Tuple>(args));
    }
}

} // namespace detail

// A member function pointer, or a callable taking the receiver first, that can serve a callback
// called with `Args` (all of them or a leading part).
template <typename F, typename T, typename... Args>
concept ReceiverMethod = std::is_member_function_pointer_v<F> || std::is_invocable_v<F&, T&> ||
    std::is_invocable_v<F&, T&, Args...>;

// Invokes `f` on `receiver` with as many leading `args` as it takes.
template <typename F, typename T, typename... Args> void invokeOn(F& f, T& receiver, Args&&... args) {
    auto tuple = std::forward_as_tuple(std::forward<Args>(args)...);
    detail::callLongestPrefix<sizeof...(Args)>(f, receiver, tuple);
}

// A callback that calls `f` on the receiver while it lives and does nothing after.
template <typename T, typename F> auto bindWeak(std::weak_ptr<T> receiver, F f) {
    return [receiver = std::move(receiver), f = std::move(f)](auto&&... args) mutable {
        if (auto strong = receiver.lock()) invokeOn(f, *strong, std::forward<decltype(args)>(args)...);
    };
}
template <typename T, typename F> auto bindWeak(const std::shared_ptr<T>& receiver, F f) {
    return bindWeak(std::weak_ptr<T>(receiver), std::move(f));
}

} // namespace platform
