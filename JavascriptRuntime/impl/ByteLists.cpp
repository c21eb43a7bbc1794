#include "JavascriptRuntime/impl/ByteLists.h"

#include <JavaScriptCore/JSTypedArray.h>

#include <cmath>
#include <vector>

namespace JavascriptRuntime::detail {

void *typedArrayBytes(JSContextRef context, JSObjectRef object) {
    auto *buffer = static_cast<char *>(JSObjectGetTypedArrayBytesPtr(context, object, nullptr));
    return buffer ? buffer + JSObjectGetTypedArrayByteOffset(context, object, nullptr) : nullptr;
}

namespace {
// Byte arrays are read in one copy; everything else element by element.
std::optional<QByteArray> typedBytes(JSContextRef context, JSObjectRef object) {
    const JSTypedArrayType type = JSValueGetTypedArrayType(context, object, nullptr);
    if (type != kJSTypedArrayTypeUint8Array && type != kJSTypedArrayTypeUint8ClampedArray)
        return std::nullopt;
    const auto *bytes = static_cast<const char *>(typedArrayBytes(context, object));
    return QByteArray(bytes, qsizetype(JSObjectGetTypedArrayByteLength(context, object, nullptr)));
}
}  // namespace

std::optional<std::size_t> listLength(const JSValue &value) {
    if (!value.jsObjectRef())
        return std::nullopt;
    const JSValue length = value.valueForProperty(QStringLiteral("length"));
    if (!length.isNumber())
        return std::nullopt;
    const double count = length.toDouble();
    if (!(count >= 0) || count > double(UINT32_MAX) || std::floor(count) != count)
        return std::nullopt;
    return std::size_t(count);
}

std::optional<QByteArray> byteList(const JSValue &value) {
    const JSContextRef context = value.context().jsGlobalContextRef();
    const JSObjectRef object = value.jsObjectRef();
    if (!object)
        return std::nullopt;
    if (auto bytes = typedBytes(context, object))
        return bytes;
    const std::optional<std::size_t> count = listLength(value);
    if (!count)
        return std::nullopt;
    QByteArray bytes(qsizetype(*count), Qt::Uninitialized);
    for (std::size_t index = 0; index < *count; ++index) {
        JSValueRef exception = nullptr;
        const JSValueRef element = JSObjectGetPropertyAtIndex(context, object, unsigned(index), &exception);
        if (exception || !JSValueIsNumber(context, element))
            return std::nullopt;
        const double number = JSValueToNumber(context, element, nullptr);
        if (!(number >= 0 && number <= 255) || std::floor(number) != number)
            return std::nullopt;
        bytes[qsizetype(index)] = char(static_cast<unsigned char>(number));
    }
    return bytes;
}

JSValue numberArray(const QByteArray &bytes, const JSContext &context) {
    const JSContextRef ref = context.jsGlobalContextRef();
    // Numbers are no heap values, so the collector cannot take them before the array holds them.
    std::vector<JSValueRef> numbers;
    numbers.reserve(std::size_t(bytes.size()));
    for (const char byte : bytes)
        numbers.push_back(JSValueMakeNumber(ref, static_cast<unsigned char>(byte)));
    return JSValue(JSObjectMakeArray(ref, numbers.size(), numbers.data(), nullptr), context);
}

}  // namespace JavascriptRuntime::detail
