#include "LocalBackend/Grammar/ScriptMemory.h"

#include "LocalBackend/Grammar/impl/GrammarError.h"

#include <JavaScriptCore/JSTypedArray.h>

#include <QFile>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace JavascriptRuntime;

namespace LocalBackend {

namespace {

JSObjectRef objectOfType(const JSValue &value, JSTypedArrayType type, const char *usage) {
    const JSContextRef ref = value.context().jsGlobalContextRef();
    const JSObjectRef object = value.isObject() ? JSValueToObject(ref, value.jsValueRef(), nullptr) : nullptr;
    if (!object || JSValueGetTypedArrayType(ref, object, nullptr) != type)
        throw GrammarError(QString::fromLatin1(usage));
    return object;
}

constexpr const char *discardUsage = "discardPages takes a Uint8Array and a Uint32Array";

std::uintptr_t pageSize() {
    static const auto size = std::uintptr_t(sysconf(_SC_PAGESIZE));
    return size;
}

// The bytes of the whole pages in [start, start + length).
std::size_t discardWholePages(std::uintptr_t start, std::uintptr_t length) {
    const std::uintptr_t first = (start + pageSize() - 1) / pageSize() * pageSize();
    const std::uintptr_t end = (start + length) / pageSize() * pageSize();
    if (end <= first || madvise(reinterpret_cast<void *>(first), end - first, MADV_DONTNEED) != 0)
        return 0;
    return end - first;
}

bool allZeros(const uchar *bytes, std::size_t length) {
    return std::all_of(bytes, bytes + length, [](uchar byte) { return byte == 0; });
}

// Maps the runs of pages of memory that hold what image holds, zeros aside, to image's file.
std::size_t mapUnchanged(uchar *memory, std::size_t size, QFile &image) {
    const std::size_t page = pageSize();
    if (reinterpret_cast<std::uintptr_t>(memory) % page != 0 || !image.open(QIODevice::ReadOnly))
        return 0;
    const std::size_t end = std::min(size, std::size_t(image.size())) / page * page;
    const uchar *held = end > 0 ? image.map(0, qint64(end)) : nullptr;
    if (!held)
        return 0;
    const auto unchanged = [&](std::size_t at) {
        return !allZeros(held + at, page) && std::memcmp(memory + at, held + at, page) == 0;
    };
    std::size_t mapped = 0;
    for (std::size_t start = 0; start < end;) {
        if (!unchanged(start)) {
            start += page;
            continue;
        }
        std::size_t stop = start + page;
        while (stop < end && unchanged(stop))
            stop += page;
        if (::mmap(memory + start, stop - start, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, image.handle(),
                   off_t(start)) == MAP_FAILED)
            throw GrammarError(
                QStringLiteral("The memory's pages at %1 could not be mapped to %2").arg(start).arg(image.fileName()));
        mapped += stop - start;
        start = stop;
    }
    return mapped;
}

}  // namespace

void installScriptMemory(JSContext &context, const QString &dataImage) {
    const JSNativeFunction discard = [](const JSNativeCall &call) -> std::optional<JSValue> {
        const JSContextRef ref = call.context.jsGlobalContextRef();
        const JSObjectRef buffer = objectOfType(call.argument(0), kJSTypedArrayTypeUint8Array, discardUsage);
        const JSObjectRef ranges = objectOfType(call.argument(1), kJSTypedArrayTypeUint32Array, discardUsage);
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
    const JSNativeFunction mapUnchangedPages = [dataImage](const JSNativeCall &call) -> std::optional<JSValue> {
        const JSContextRef ref = call.context.jsGlobalContextRef();
        const JSObjectRef buffer =
            objectOfType(call.argument(0), kJSTypedArrayTypeUint8Array, "mapUnchangedPages takes a Uint8Array");
        auto *memory = static_cast<uchar *>(JSObjectGetTypedArrayBytesPtr(ref, buffer, nullptr));
        QFile image(dataImage);
        const bool wholeBuffer = JSObjectGetTypedArrayByteOffset(ref, buffer, nullptr) == 0;
        const std::size_t mapped =
            memory && wholeBuffer && !dataImage.isEmpty()
                ? mapUnchanged(memory, JSObjectGetTypedArrayByteLength(ref, buffer, nullptr), image)
                : 0;
        return JSValue::make(double(mapped), call.context);
    };
    context.setObject(JSArgument::Map{{QStringLiteral("discardPages"), discard},
                                      {QStringLiteral("mapUnchangedPages"), mapUnchangedPages}},
                      QStringLiteral("grammarMemory"));
}

}  // namespace LocalBackend
