#include "LocalBackend/Grammar/ScriptMemory.h"

#include "LocalBackend/Grammar/impl/GrammarError.h"

#include <JavaScriptCore/JSTypedArray.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

using namespace JavascriptRuntime;

namespace LocalBackend {

namespace {

JSObjectRef objectOfType(const JSValue &value, JSTypedArrayType type) {
    const JSContextRef ref = value.context().jsGlobalContextRef();
    const JSObjectRef object = value.isObject() ? JSValueToObject(ref, value.jsValueRef(), nullptr) : nullptr;
    if (!object || JSValueGetTypedArrayType(ref, object, nullptr) != type)
        throw GrammarError(QStringLiteral("discardPages takes a Uint8Array and a Uint32Array"));
    return object;
}

// The bytes of the whole pages in [start, start + length).
std::size_t discardWholePages(std::uintptr_t start, std::uintptr_t length) {
    static const auto pageSize = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (start + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t end = (start + length) / pageSize * pageSize;
    if (end <= first || madvise(reinterpret_cast<void *>(first), end - first, MADV_DONTNEED) != 0)
        return 0;
    return end - first;
}

}  // namespace

void installScriptMemory(JSContext &context) {
    const JSNativeFunction discard = [](const JSNativeCall &call) -> std::optional<JSValue> {
        const JSContextRef ref = call.context.jsGlobalContextRef();
        const JSObjectRef buffer = objectOfType(call.argument(0), kJSTypedArrayTypeUint8Array);
        const JSObjectRef ranges = objectOfType(call.argument(1), kJSTypedArrayTypeUint32Array);
        const std::size_t size = JSObjectGetTypedArrayByteLength(ref, buffer, nullptr);
        const auto base = reinterpret_cast<std::uintptr_t>(JSObjectGetTypedArrayBytesPtr(ref, buffer, nullptr));
        const auto *pairs = static_cast<const std::uint32_t *>(JSObjectGetTypedArrayBytesPtr(ref, ranges, nullptr));
        const std::size_t count = JSObjectGetTypedArrayLength(ref, ranges, nullptr) / 2;
        std::size_t discarded = 0;
        for (std::size_t i = 0; base != 0 && i < count; ++i) {
            const std::size_t offset = pairs[2 * i];
            const std::size_t length = pairs[2 * i + 1];
            if (offset <= size && length <= size - offset)
                discarded += discardWholePages(base + offset, length);
        }
        return JSValue::make(double(discarded), call.context);
    };
    context.setObject(JSArgument::Map{{QStringLiteral("discardPages"), discard}}, QStringLiteral("grammarMemory"));
}

}  // namespace LocalBackend
