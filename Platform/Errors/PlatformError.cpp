#include "Platform/Errors/PlatformError.h"

#include "Platform/Json/Json.h"

#include <QStringList>

namespace Platform {

namespace {
QString describe(const ErrorUserInfoValue &value) {
    if (const auto *json = std::get_if<nlohmann::json>(&value))
        return QString::fromStdString(json->dump());
    try {
        if (const auto &error = std::get<std::exception_ptr>(value))
            std::rethrow_exception(error);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {}
    return QStringLiteral("<native error>");
}
}  // namespace

PlatformError::PlatformError(QString domain, std::int64_t code) : PlatformError(std::move(domain), code, {}) {}

PlatformError::PlatformError(QString domain, std::int64_t code, ErrorUserInfo userInfo)
    : m_domain(std::move(domain)),
      m_code(code),
      m_userInfo(std::make_shared<const ErrorUserInfo>(std::move(userInfo))) {
    m_what = description().toStdString();
}

const ErrorUserInfo &PlatformError::userInfo() const { return *m_userInfo; }

QString PlatformError::description() const {
    QStringList entries;
    for (const auto &[key, value] : *m_userInfo)
        entries << key + QStringLiteral("=") + describe(value);
    return QStringLiteral("Error Domain=%1 Code=%2 UserInfo={%3}")
        .arg(m_domain)
        .arg(m_code)
        .arg(entries.join(QStringLiteral(", ")));
}

const char *PlatformError::what() const noexcept { return m_what.c_str(); }

bool PlatformError::operator==(const PlatformError &other) const {
    return m_domain == other.m_domain && m_code == other.m_code && *m_userInfo == *other.m_userInfo;
}

}  // namespace Platform
