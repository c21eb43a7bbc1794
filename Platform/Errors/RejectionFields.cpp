#include "Platform/Errors/RejectionFields.h"

#include "Platform/Errors/PlatformErrorBridge.h"
#include "Platform/Json/Json.h"
#include "Platform/Network/URLError.h"

#include <limits>

namespace Platform {

namespace {
const nlohmann::json *rejectionValue(const ErrorUserInfo &userInfo, const char *key) {
    const auto entry = userInfo.find(QString::fromLatin1(key));
    if (entry == userInfo.end())
        return nullptr;
    return std::get_if<nlohmann::json>(&entry->second);
}

std::optional<QString> rejectionText(const ErrorUserInfo &userInfo, const char *key) {
    const nlohmann::json *value = rejectionValue(userInfo, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

std::optional<std::int64_t> rejectionInteger(const ErrorUserInfo &userInfo, const char *key) {
    const nlohmann::json *value = rejectionValue(userInfo, key);
    if (!value || !value->is_number_integer() ||
        (value->is_number_unsigned() &&
         value->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())))
        return std::nullopt;
    return value->get<std::int64_t>();
}

bool isURLError(const std::exception_ptr &error, const PlatformError &bridged) {
    return thrownAs<URLError>(error) || bridged.domain() == QLatin1StringView(urlErrorDomain);
}
}  // namespace

RejectionFields RejectionFields::of(const PlatformError &bridged) {
    const ErrorUserInfo &userInfo = bridged.userInfo();
    RejectionFields fields;
    fields.name = rejectionText(userInfo, "reason");
    if (!fields.name)
        fields.name = rejectionText(userInfo, "cause");
    fields.code = rejectionText(userInfo, "code");
    fields.message = rejectionText(userInfo, "message");
    fields.status = rejectionInteger(userInfo, "status");
    fields.traceID = rejectionText(userInfo, "traceID");
    return fields;
}

bool isConnectionFailure(const std::exception_ptr &error, const PlatformError &bridged) {
    if (isURLError(error, bridged))
        return true;
    const auto entry = bridged.userInfo().find(QStringLiteral("error"));
    if (entry == bridged.userInfo().end())
        return false;
    const auto *native = std::get_if<std::exception_ptr>(&entry->second);
    return native && *native && isURLError(*native, bridgedPlatformError(*native));
}

}  // namespace Platform
