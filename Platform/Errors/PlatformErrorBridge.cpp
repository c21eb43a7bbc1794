#include "Platform/Errors/PlatformErrorBridge.h"

#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Network/URLError.h"
#include "Platform/Tasks/Cancellation.h"

#include <mutex>
#include <vector>

namespace Platform {

namespace {
struct Rows {
    std::mutex mutex;
    std::vector<PlatformErrorBridgeRow> rows;
};

// Made on first use, so that rows registered while static objects are made find it.
Rows &registry() {
    static Rows rows;
    return rows;
}

std::optional<PlatformError> platformRow(const std::exception &error) {
    if (const auto *platform = dynamic_cast<const PlatformError *>(&error))
        return *platform;
    if (const auto *url = dynamic_cast<const URLError *>(&error))
        return bridgedPlatformError(QString::fromLatin1(urlErrorDomain), url->code(), error);
    if (const auto *decoding = dynamic_cast<const DecodingError *>(&error))
        return bridgedPlatformError(QStringLiteral("Platform.DecodingError"), std::int64_t(decoding->kind), error);
    if (dynamic_cast<const CancellationError *>(&error))
        return bridgedPlatformError(QStringLiteral("Platform.CancellationError"), 1, error);
    return std::nullopt;
}

std::optional<PlatformError> registeredRow(const std::exception &error) {
    Rows &rows = registry();
    const std::lock_guard lock(rows.mutex);
    for (const PlatformErrorBridgeRow &row : rows.rows) {
        if (auto bridged = row(error))
            return bridged;
    }
    return std::nullopt;
}

PlatformError unknown(const QString &text) {
    return PlatformError(QStringLiteral("Platform.UnknownError"), 0,
                         {{PlatformError::localizedDescriptionKey, nlohmann::json(text.toStdString())}});
}
}  // namespace

void registerPlatformErrorBridgeRow(PlatformErrorBridgeRow row) {
    Rows &rows = registry();
    const std::lock_guard lock(rows.mutex);
    rows.rows.push_back(std::move(row));
}

PlatformError bridgedPlatformError(QString domain, std::int64_t code, const std::exception &error) {
    return PlatformError(std::move(domain), code,
                         {{PlatformError::localizedDescriptionKey, nlohmann::json(std::string(error.what()))}});
}

PlatformError bridgedPlatformError(const std::exception_ptr &error) {
    if (!error)
        return unknown(QStringLiteral("no error"));
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return bridgedPlatformError(exception);
    } catch (...) {
        return unknown(QStringLiteral("unknown error"));
    }
}

PlatformError bridgedPlatformError(const std::exception &error) {
    if (auto bridged = platformRow(error))
        return *bridged;
    if (auto bridged = registeredRow(error))
        return *bridged;
    return unknown(QString::fromUtf8(error.what()));
}

}  // namespace Platform
