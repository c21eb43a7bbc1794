#pragma once

// How text-field operations turn the engine's answers into records: to JSON, then decoded,
// each failure logged as the operation and thrown as a TextFieldError.

#include "JavascriptRuntime/JSCallSite.h"
#include "JavascriptRuntime/JSValue.h"
#include "OVCore/TextFieldError.h"
#include "OVCore/impl/Coding.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Logging/Logger.h"
#include "TNNetworking/JSONCoding.h"

#include <QByteArray>
#include <QString>

#include <exception>

namespace OVCore::detail {

// Subsystem "JSRuntime", category "TextField".
const Platform::Logger &textFieldLog();

inline JavascriptRuntime::JSCallSite textFieldSite(const QString &operation, int line) {
    return {operation, QStringLiteral("OVCore/TextField"), line};
}

// The value as JSON. Failure: logged, then the conversion (fallback unspecific) is thrown.
QByteArray engineJson(const JavascriptRuntime::JSValue &value, const QString &operation, int line);

// The JSON text for a log line, or "no valid string data".
QString loggedJson(const QByteArray &json);

// A record (or list) decoded from JSON; DecodingError when it is none.
template <typename T>
T decodedJson(const QByteArray &json) {
    const nlohmann::json document = TNNetworking::parseJSONDocument(json);
    return decoded<T>(Platform::JsonReader(document));
}

// Decodes json; a failure logs "decoding failed" with loggedJson and throws the conversion
// with fallback invalidResponse and "Decode JSON failed".
template <typename T>
T decodedResult(const QByteArray &json, const QByteArray &logged, const QString &operation) {
    try {
        return decodedJson<T>(json);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        textFieldLog().error("🚇 %s > decoding failed :\n\t - %{public}@\n%s", operation, Platform::describeError(error),
                             loggedJson(logged));
        throw TextFieldError(error, TextFieldErrorCategory::invalidResponse, QStringLiteral("Decode JSON failed"));
    }
}

}  // namespace OVCore::detail
