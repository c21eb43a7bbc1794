#pragma once

#include "JavascriptRuntime/JSContext.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace JavascriptRuntime::detail {

// Awaits the promise that an asynchronous call gave back as result. Throws PlatformError:
// with domain label and code 1 (unexpectedText as description) at once when result is
// nothing, undefined, null, has no callable "then" or its "then" raised; from
// getErrorFrom(label, reason) when the promise is rejected. Throws CancellationError when
// token fires first. Whatever settles later is ignored.
QCoro::Task<JSValue> awaitPromise(std::optional<JSValue> result, QString label, QString unexpectedText,
                                  Platform::CancellationToken token);

}  // namespace JavascriptRuntime::detail
