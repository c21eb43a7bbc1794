#include "JavascriptRuntime/Console.h"

#include "JavascriptRuntime/RuntimeLog.h"
#include "JavascriptRuntime/impl/ExportedClass.h"

using namespace Platform;

namespace JavascriptRuntime {

namespace {
void write(LogLevel level, const QString &message) { runtimeLogger(u"Console").log(level, "🚇 %s", message); }
}  // namespace

void Console::log(const QString &message) { write(LogLevel::Notice, message); }
void Console::info(const QString &message) { write(LogLevel::Info, message); }
void Console::warn(const QString &message) { write(LogLevel::Error, message); }
void Console::error(const QString &message) { write(LogLevel::Error, message); }

namespace {
template <void (*Operation)(const QString &)>
std::optional<JSValue> logFirstArgument(Console &, const JSNativeCall &call) {
    Operation(detail::scriptText(call.argument(0)));
    return std::nullopt;
}

JSClassRef consoleClass() {
    static const JSClassRef jsClass = detail::ExportedClassBuilder<Console>("Console")
                                          .method<&logFirstArgument<&Console::log>>("log")
                                          .method<&logFirstArgument<&Console::info>>("info")
                                          .method<&logFirstArgument<&Console::warn>>("warn")
                                          .method<&logFirstArgument<&Console::error>>("error")
                                          .create();
    return jsClass;
}
}  // namespace

JSValue Console::classObject(const JSContext &context) {
    return detail::wrapExported(consoleClass(), std::make_shared<Console>(), context);
}

}  // namespace JavascriptRuntime
