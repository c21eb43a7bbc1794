#include "OVCore/impl/EngineResults.h"

#include "JavascriptRuntime/RuntimeLog.h"

namespace OVCore::detail {

const Platform::Logger &textFieldLog() { return JavascriptRuntime::runtimeLogger(u"TextField"); }

QByteArray engineJson(const JavascriptRuntime::JSValue &value, const QString &operation, int line) {
    try {
        // The engine's results are plain data, so its own JSON.stringify is exact and fast.
        return value.encodeToJSONText(textFieldSite(operation, line));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        textFieldLog().error("🚇 %s > encode to JSON data failed :\n\t - %{public}@", operation,
                             Platform::describeError(error));
        throw TextFieldError(error, TextFieldErrorCategory::unspecific, std::nullopt);
    }
}

QString loggedJson(const QByteArray &json) {
    if (!QUtf8StringView(json).isValidUtf8())
        return QStringLiteral("no valid string data");
    return QString::fromUtf8(json);
}

}  // namespace OVCore::detail
