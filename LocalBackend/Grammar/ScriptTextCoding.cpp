#include "LocalBackend/Grammar/ScriptTextCoding.h"

#include "LocalBackend/Grammar/impl/GrammarError.h"
#include "Platform/Errors/Result.h"

#include <JavaScriptCore/JSTypedArray.h>
#include <unicode/ustring.h>

#include <cstring>
#include <string>
#include <string_view>

using namespace JavascriptRuntime;
using Platform::Failure;
using Platform::Result;

namespace LocalBackend {

namespace {

constexpr UChar32 replacementCharacter = 0xFFFD;

Result<std::string> utf8Bytes(const QString &text) {
    const auto *units = reinterpret_cast<const UChar *>(text.utf16());
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8WithSub(nullptr, 0, &length, units, int32_t(text.size()), replacementCharacter, nullptr, &status);
    std::string bytes(std::size_t(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(bytes.data(), length, nullptr, units, int32_t(text.size()), replacementCharacter, nullptr,
                       &status);
    if (U_FAILURE(status))
        return Failure(QStringLiteral("The text could not be encoded as UTF-8"));
    return bytes;
}

// Nothing when the bytes are malformed and fatal is set.
std::optional<QString> text(std::string_view bytes, bool fatal) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    const auto convert = [&](UChar *into, int32_t capacity) {
        if (fatal)
            u_strFromUTF8(into, capacity, &length, bytes.data(), int32_t(bytes.size()), &status);
        else
            u_strFromUTF8WithSub(into, capacity, &length, bytes.data(), int32_t(bytes.size()), replacementCharacter,
                                 nullptr, &status);
    };
    convert(nullptr, 0);
    if (status == U_INVALID_CHAR_FOUND || status == U_ILLEGAL_CHAR_FOUND)
        return std::nullopt;
    QString decoded(qsizetype(length), Qt::Uninitialized);
    status = U_ZERO_ERROR;
    convert(reinterpret_cast<UChar *>(decoded.data()), length);
    if (U_FAILURE(status))
        return std::nullopt;
    return decoded;
}

Result<JSValue> byteArray(const std::string &bytes, const JSContext &context) {
    const JSContextRef ref = context.jsGlobalContextRef();
    const JSObjectRef array = JSObjectMakeTypedArray(ref, kJSTypedArrayTypeUint8Array, bytes.size(), nullptr);
    if (!array)
        return Failure(QStringLiteral("No Uint8Array could be made"));
    if (!bytes.empty())
        std::memcpy(JSObjectGetTypedArrayBytesPtr(ref, array, nullptr), bytes.data(), bytes.size());
    return JSValue(array, context);
}

// The bytes of a Uint8Array that starts its buffer (the script passes fresh copies).
Result<std::string_view> bytesOf(const JSValue &value) {
    const JSContextRef ref = value.context().jsGlobalContextRef();
    const JSObjectRef object = value.isObject() ? JSValueToObject(ref, value.jsValueRef(), nullptr) : nullptr;
    if (!object || JSValueGetTypedArrayType(ref, object, nullptr) != kJSTypedArrayTypeUint8Array ||
        JSObjectGetTypedArrayByteOffset(ref, object, nullptr) != 0)
        return Failure(QStringLiteral("decodeUTF8 takes a Uint8Array of its own buffer"));
    const std::size_t size = JSObjectGetTypedArrayByteLength(ref, object, nullptr);
    if (size == 0)
        return std::string_view();
    return std::string_view(static_cast<const char *>(JSObjectGetTypedArrayBytesPtr(ref, object, nullptr)), size);
}

// The value; a failure is raised in the script as an Error with its text.
template <typename T>
T orRaise(Result<T> result) {
    if (!result)
        throw GrammarError(result.error().description());
    return std::move(*result);
}

}  // namespace

void installScriptTextCoding(JSContext &context) {
    const JSNativeFunction encode = [](const JSNativeCall &call) -> std::optional<JSValue> {
        return orRaise(byteArray(orRaise(utf8Bytes(call.argument(0).toString())), call.context));
    };
    const JSNativeFunction decode = [](const JSNativeCall &call) -> std::optional<JSValue> {
        std::string_view bytes = orRaise(bytesOf(call.argument(0)));
        const bool fatal = call.argument(1).toBool();
        const bool ignoreBOM = call.argument(2).toBool();
        if (!ignoreBOM && bytes.starts_with("\xEF\xBB\xBF"))
            bytes.remove_prefix(3);
        const std::optional<QString> decoded = text(bytes, fatal);
        return JSValue::make(decoded ? JSArgument(*decoded) : JSArgument(), call.context);
    };
    context.setObject(JSArgument::Map{{QStringLiteral("encodeUTF8"), encode}, {QStringLiteral("decodeUTF8"), decode}},
                      QStringLiteral("grammarHost"));
}

}  // namespace LocalBackend
