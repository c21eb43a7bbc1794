#pragma once

#include "Platform/Errors/PlatformError.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <optional>

namespace Platform {

// What the error object of a rejected script call carries in a bridged error's user
// information, each only when it has the expected kind.
struct RejectionFields {
    // "reason" when it is text, else "cause".
    std::optional<QString> name;
    // "code" when it is text.
    std::optional<QString> code;
    // "message" when it is text.
    std::optional<QString> message;
    // "status" when it is an integer.
    std::optional<std::int64_t> status;
    // "traceID" when it is text.
    std::optional<QString> traceID;

    static RejectionFields of(const PlatformError &bridged);
};

// The thrown error as an Error; null for errors of other types and for a null pointer. The
// result lives as long as error refers to the exception.
template <typename Error>
const Error *thrownAs(const std::exception_ptr &error) {
    if (!error)
        return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const Error &typed) {
        return &typed;
    } catch (...) {
        return nullptr;
    }
}

// A URL-loading failure itself (a URLError, or bridged in its domain), or an error that
// carries one as its native error under "error".
bool isConnectionFailure(const std::exception_ptr &error, const PlatformError &bridged);

}  // namespace Platform
