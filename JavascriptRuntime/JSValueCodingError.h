#pragma once

#include "JavascriptRuntime/JSCallSite.h"
#include "Platform/Errors/StructuredError.h"

#include <QString>

#include <optional>
#include <string>

namespace JavascriptRuntime {

enum class JSValueCodingErrorCategory {
    JSONToJSValue,
    JSValueToJSON
};

// A failed conversion between JavaScript values and JSON data.
class JSValueCodingError final : public Platform::StructuredError<JSValueCodingErrorCategory> {
public:
    // method names the caller and the conversion: "[<function> (<file>:<line>) -> <conversion>] ".
    JSValueCodingError(Category category, QString method, std::optional<QString> message,
                       std::exception_ptr underlyingError = nullptr);
    // That method text for a caller's site and a conversion's name.
    static QString methodText(const JSCallSite &site, const char *conversion);

    Category category() const override { return m_category; }
    const QString &method() const { return m_method; }
    std::optional<QString> message() const override { return m_message; }
    // The JSON serializer's own error, where it gave one.
    std::exception_ptr underlyingError() const override { return m_underlyingError; }
    // Always empty.
    std::optional<std::int64_t> code() const override { return std::nullopt; }
    // Always empty.
    std::optional<QString> traceID() const override { return std::nullopt; }
    // "Decode JSValue to JSON failed at <method>" (or "Encode JSON to JSValue failed ..."),
    // followed by " at <method>\n\t<message>" when there is a message.
    QString description() const override;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Category m_category;
    QString m_method;
    std::optional<QString> m_message;
    std::exception_ptr m_underlyingError;
    std::string m_what;
};

}  // namespace JavascriptRuntime
