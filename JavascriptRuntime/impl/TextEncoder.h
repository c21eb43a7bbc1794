#pragma once

#include "JavascriptRuntime/JSValue.h"

#include <QString>

#include <memory>

namespace JavascriptRuntime {

// Text to UTF-8 bytes. Scripts see encoding (readable and assignable; it only names the
// encoding, which is always UTF-8) and encode(text), a plain array of byte values.
class TextEncoder : public std::enable_shared_from_this<TextEncoder> {
public:
    QString encoding = QStringLiteral("utf-8");

    // This encoder as scripts see it.
    JSValue toJSValue(const JSContext &context);
    // The global "TextEncoder"; its arguments are ignored.
    static JSValue makeConstructor(const JSContext &context);
};

}  // namespace JavascriptRuntime
