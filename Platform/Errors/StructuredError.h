#pragma once

#include <QString>

#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>

namespace Platform {

// The shape shared by the error types of several modules, so that any of them can be asked
// for its kind, its cause, a numeric code, a message and a trace identifier the same way.
// Implementations are thrown as exceptions; what() gives the same text as description().
// clang-format off
template <typename CategoryType>
    requires std::equality_comparable<CategoryType>
// clang-format on
class StructuredError : public std::exception {
public:
    using Category = CategoryType;

    // What kind of failure this is.
    virtual Category category() const = 0;
    // The error that caused this one; null when there is none.
    virtual std::exception_ptr underlyingError() const = 0;
    // A numeric code, such as an HTTP status.
    virtual std::optional<std::int64_t> code() const = 0;
    // A human-readable explanation.
    virtual std::optional<QString> message() const = 0;
    // An identifier for tracing the failure across systems.
    virtual std::optional<QString> traceID() const = 0;
    virtual QString description() const = 0;
};

}  // namespace Platform
