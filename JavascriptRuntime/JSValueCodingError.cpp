#include "JavascriptRuntime/JSValueCodingError.h"

#include "Platform/Errors/PlatformErrorBridge.h"

using namespace Platform;

namespace JavascriptRuntime {

[[maybe_unused]] const bool jsValueCodingErrorBridged = registerPlatformErrorBridge<JSValueCodingError>(
    "JavascriptRuntime.JSValueCodingError",
    [](const JSValueCodingError &error) { return std::int64_t(error.category()); });

JSValueCodingError::JSValueCodingError(Category category, QString method, std::optional<QString> message,
                                       std::exception_ptr underlyingError)
    : m_category(category),
      m_method(std::move(method)),
      m_message(std::move(message)),
      m_underlyingError(std::move(underlyingError)),
      m_what(description().toStdString()) {}

QString JSValueCodingError::methodText(const JSCallSite &site, const char *conversion) {
    return QStringLiteral("[%1 (%2:%3) -> %4] ")
        .arg(site.function, site.file)
        .arg(site.line)
        .arg(QLatin1String(conversion));
}

QString JSValueCodingError::description() const {
    QString text = m_category == Category::JSValueToJSON ? QStringLiteral("Decode JSValue to JSON failed")
                                                         : QStringLiteral("Encode JSON to JSValue failed");
    text += QStringLiteral(" at ") + m_method;
    if (m_message)
        text += QStringLiteral(" at ") + m_method + QStringLiteral("\n\t") + *m_message;
    return text;
}

}  // namespace JavascriptRuntime
