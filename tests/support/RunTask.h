#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace TestSupport {

template <typename T>
struct TaskOutcome {
    std::optional<T> value;
    std::exception_ptr error;
};

template <>
struct TaskOutcome<void> {
    std::exception_ptr error;
};

// QCoro::waitFor never returns when its task throws, so the error is caught here first.
template <typename T>
QCoro::Task<TaskOutcome<T>> settle(QCoro::Task<T> task) {
    TaskOutcome<T> outcome;
    try {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            outcome.value.emplace(co_await task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

// Runs the event loop until task has finished; returns its result or rethrows its error.
template <typename T>
T runToCompletion(QCoro::Task<T> task) {
    auto outcome = QCoro::waitFor(settle(std::move(task)));
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome.value);
}

// Runs the event loop until predicate holds or timeout passes; returns whether it held.
bool waitUntil(const std::function<bool()> &predicate, std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace TestSupport
