#include "JavascriptRuntime/Crypto.h"

#include "JavascriptRuntime/impl/ByteLists.h"
#include "JavascriptRuntime/impl/ExportedClass.h"

#include <JavaScriptCore/JSTypedArray.h>
#include <QUuid>

#include <openssl/rand.h>

#include <climits>

namespace JavascriptRuntime {

namespace {
bool fillRandom(void *bytes, std::size_t count) {
    return count == 0 || (count <= INT_MAX && RAND_bytes(static_cast<unsigned char *>(bytes), int(count)) == 1);
}
}  // namespace

std::optional<std::vector<std::uint64_t>> Crypto::randomValues(std::size_t count) {
    std::vector<std::uint64_t> values(count);
    if (count > INT_MAX / sizeof(std::uint64_t) || !fillRandom(values.data(), count * sizeof(std::uint64_t)))
        return std::nullopt;
    return values;
}

QString Crypto::randomUUID() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

std::shared_ptr<SubtleCrypto> Crypto::subtle() {
    if (!m_subtle)
        m_subtle = std::make_shared<SubtleCrypto>();
    return m_subtle;
}

namespace {
// Integer typed arrays are filled in place, as scripts written for browsers expect.
void fillIntegerTypedArray(const JSValue &value) {
    if (!value.isObject())
        return;
    const JSContextRef context = value.context().jsGlobalContextRef();
    const JSObjectRef object = JSValueToObject(context, value.jsValueRef(), nullptr);
    switch (JSValueGetTypedArrayType(context, object, nullptr)) {
    case kJSTypedArrayTypeInt8Array:
    case kJSTypedArrayTypeInt16Array:
    case kJSTypedArrayTypeInt32Array:
    case kJSTypedArrayTypeUint8Array:
    case kJSTypedArrayTypeUint8ClampedArray:
    case kJSTypedArrayTypeUint16Array:
    case kJSTypedArrayTypeUint32Array:
    case kJSTypedArrayTypeBigInt64Array:
    case kJSTypedArrayTypeBigUint64Array:
        fillRandom(detail::typedArrayBytes(context, object), JSObjectGetTypedArrayByteLength(context, object, nullptr));
        break;
    default:
        break;
    }
}

// A new array of as many random numbers as the list has elements.
std::optional<JSValue> getRandomValues(Crypto &, const JSNativeCall &call) {
    const JSValue list = call.argument(0);
    fillIntegerTypedArray(list);
    const std::optional<std::vector<std::uint64_t>> values = Crypto::randomValues(detail::listLength(list).value_or(0));
    JSArgument::List numbers;
    if (values)
        numbers.assign(values->begin(), values->end());
    return JSValue::make(numbers, call.context);
}

std::optional<JSValue> randomUUID(Crypto &, const JSNativeCall &call) {
    return JSValue::make(Crypto::randomUUID(), call.context);
}

JSValue subtle(Crypto &self, const JSValue &owner) {
    return detail::cachedMember(owner, QStringLiteral("subtle"),
                                [&] { return self.subtle()->toJSValue(owner.context()); });
}

JSClassRef cryptoClass() {
    static const JSClassRef jsClass = detail::ExportedClassBuilder<Crypto>("Crypto")
                                          .method<&getRandomValues>("getRandomValues")
                                          .method<&randomUUID>("randomUUID")
                                          .readOnly<&subtle>("subtle")
                                          .create();
    return jsClass;
}
}  // namespace

JSValue Crypto::toJSValue(const JSContext &context) {
    return detail::wrapExported(cryptoClass(), shared_from_this(), context);
}

}  // namespace JavascriptRuntime
