#pragma once

#include <QString>

#include <concepts>
#include <optional>
#include <utility>
#include <variant>

namespace Platform {

// Why an operation that answers a Result failed, in words fit for the log.
class Failure {
public:
    explicit Failure(QString description) : m_description(std::move(description)) {}
    const QString &description() const { return m_description; }

private:
    QString m_description;
};

// The value of an operation, or the Failure that kept it from being made. For calls whose
// caller handles the failure where it makes the call; failures that travel through awaits
// and decoders are thrown instead.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Failure failure) : m_state(std::move(failure)) {}

    bool hasValue() const { return m_state.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    // Only when hasValue().
    T &value() { return std::get<0>(m_state); }
    const T &value() const { return std::get<0>(m_state); }
    T &operator*() { return value(); }
    const T &operator*() const { return value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    // Only when !hasValue().
    const Failure &error() const { return std::get<1>(m_state); }

    // Whether this holds a value equal to `value`.
    // clang-format off
    friend bool operator==(const Result &result, const T &value)
        requires std::equality_comparable<T>
    {
        return result.hasValue() && result.value() == value;
    }
    // clang-format on

private:
    std::variant<T, Failure> m_state;
};

// Success with nothing to hand back, or the Failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)) {}

    bool hasValue() const { return !m_failure; }
    explicit operator bool() const { return hasValue(); }
    // Only when !hasValue().
    const Failure &error() const { return *m_failure; }

private:
    std::optional<Failure> m_failure;
};

}  // namespace Platform
