#pragma once

#include "Platform/Tasks/Cancellation.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Platform {

namespace detail {
struct SignalWaitState;

// Resumes a coroutine awaiting a signal once, on its own thread: after the signal, through the
// event loop (the sender may be destroyed by the resumed task, never inside its own emission);
// once the sender is destroyed; or, on the main thread, inside the end of the tasks. Each path
// first cuts the others off, so a late signal never reaches a frame that has gone.
class SignalWait {
public:
    // Throws CancellationError when the main actor's tasks are ending. Caller's thread runs a Qt
    // event loop; sender lives on it.
    explicit SignalWait(QObject *sender);
    SignalWait(const SignalWait &) = delete;
    SignalWait &operator=(const SignalWait &) = delete;
    ~SignalWait();

    // Where the signal's slot runs, and what it calls.
    QObject *context() const;
    std::function<void()> arrival() const;
    // Keeps the signal's connection, to cut it once the wait is over.
    void watch(QMetaObject::Connection connection);

    // What the waiting coroutine awaits.
    struct Resumption {
        std::shared_ptr<SignalWaitState> state;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> awaiting);
        // Throws CancellationError unless the signal came.
        void await_resume();
    };
    Resumption resumed() const { return {state_}; }

private:
    std::shared_ptr<SignalWaitState> state_;
};

// Qt's tag on signals only their class may emit (QObject::objectNameChanged): no value, so it is
// left out of what the wait gives. Its injected class name is public, the tag itself is not.
template <typename T, typename = void>
inline constexpr bool isPrivateSignalTag = false;
template <typename T>
inline constexpr bool isPrivateSignalTag<T, std::enable_if_t<std::is_class_v<class T::QPrivateSignal>>> = true;

// The values a signal carries, as a tuple, without a trailing private-signal tag.
template <typename Kept, typename... Rest>
struct SignalValuesOf {
    using type = Kept;
};
template <typename... Kept, typename Next, typename... Rest>
struct SignalValuesOf<std::tuple<Kept...>, Next, Rest...> {
    using type =
        std::conditional_t<sizeof...(Rest) == 0 && isPrivateSignalTag<std::remove_cvref_t<Next>>, std::tuple<Kept...>,
                           typename SignalValuesOf<std::tuple<Kept..., std::remove_cvref_t<Next>>, Rest...>::type>;
};
template <typename... Arguments>
using SignalValues = typename SignalValuesOf<std::tuple<>, Arguments...>::type;

// What awaiting the wait gives: nothing, the one value, or a tuple of them.
template <typename Values>
struct SignalResultOf {
    using type = Values;
};
template <>
struct SignalResultOf<std::tuple<>> {
    using type = void;
};
template <typename Value>
struct SignalResultOf<std::tuple<Value>> {
    using type = Value;
};

// Connects signal to the wait's arrival, keeping the values of the emission that ends it. values
// outlives the connection: the wait cuts it at the first emission and when it goes.
template <typename... Values, typename Sender, typename Signal>
QMetaObject::Connection connectKeeping(Sender *sender, Signal signal, const SignalWait &wait,
                                       std::optional<std::tuple<Values...>> &values) {
    return QObject::connect(sender, signal, wait.context(),
                            [&values, arrival = wait.arrival()](const Values &...arguments) {
                                values.emplace(arguments...);
                                arrival();
                            });
}
}  // namespace detail

// Waits for sender's next emission of signal and resumes on the calling thread, which must run
// a Qt event loop (sender lives on it). Gives the signal's values: nothing, the one value, or a
// tuple. Connects inside the call, so that an emission between the call and the await (starting
// the job it waits for) still counts:
//     auto done = nextSignal(&job, &Job::finished);
//     job.start();
//     co_await done;
// Throws CancellationError when sender is destroyed first, and on the main thread when its tasks
// end (endDetachedTasks): the task then unwinds inside the end and frees what it holds.
template <typename Sender, typename Class, typename... Arguments>
QCoro::Task<typename detail::SignalResultOf<detail::SignalValues<Arguments...>>::type> nextSignal(
    Sender *sender, void (Class::*signal)(Arguments...)) {
    using Values = detail::SignalValues<Arguments...>;
    std::optional<Values> values;
    detail::SignalWait wait(sender);
    wait.watch(detail::connectKeeping(sender, signal, wait, values));
    co_await wait.resumed();
    if constexpr (std::tuple_size_v<Values> == 1)
        co_return std::get<0>(std::move(*values));
    else if constexpr (std::tuple_size_v<Values> > 1)
        co_return std::move(*values);
}

}  // namespace Platform
