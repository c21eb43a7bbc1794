// JSON data made into JavaScript values: server answers and engine messages on their way in.
#include "JavascriptRuntime/JSContext.h"
#include "JavascriptRuntime/JSValue.h"
#include "JavascriptRuntime/JSValueCodingError.h"
#include "fuzz/FuzzSupport.h"

using namespace JavascriptRuntime;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Fuzz::setUpProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // One context for the run, as the engine's is: a fresh one per input would measure the engine.
    // It is never destroyed: the program drops its contexts on the actor thread before it ends,
    // never among the statics at exit.
    static JSContext &context = *new JSContext;
    static const JSValue &sentinel = *new JSValue(JSValue::make(QStringLiteral("earlier exception"), context));
    context.setException(sentinel);
    try {
        const JSValue value = context.encodeToJSValue(Fuzz::bytes(data, size));
        Fuzz::check(!value.isUndefinedOrNull(), "a decoded value is a value");
    } catch (const JSValueCodingError &error) {
        Fuzz::check(!error.description().isEmpty(), "a failure says why");
    }
    // Decoding, whatever came of it, leaves the context's exception as it was.
    const std::optional<JSValue> exception = context.exception();
    Fuzz::check(exception && exception->toString() == QStringLiteral("earlier exception"),
                "the context's exception is kept");
    return 0;
}
