#include "TNNetworking/JSONEncodingError.h"

#include "Platform/Errors/PlatformErrorBridge.h"

namespace TNNetworking {

[[maybe_unused]] const bool jsonEncodingErrorBridged = Platform::registerPlatformErrorBridge<JSONEncodingError>(
    "TNNetworking.JSONEncodingError", [](const JSONEncodingError &) { return std::int64_t(1); });

JSONEncodingError::JSONEncodingError(QString reason)
    : m_reason(std::move(reason)), m_what(description().toStdString()) {}

QString JSONEncodingError::description() const { return QStringLiteral("Encoding failed: ") + m_reason; }

const char *JSONEncodingError::what() const noexcept { return m_what.c_str(); }

}  // namespace TNNetworking
