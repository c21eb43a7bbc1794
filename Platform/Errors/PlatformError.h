#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace Platform {

// One value of an error's user information: JSON-like data, or a native error kept as thrown.
// Code that builds or reads it includes "Platform/Json/Json.h".
using ErrorUserInfoValue = std::variant<nlohmann::json, std::exception_ptr>;
using ErrorUserInfo = std::map<QString, ErrorUserInfoValue>;

// The general error record of the platform layer: a domain naming where it came from, a
// numeric code within that domain, and user information keyed by text.
class PlatformError : public std::exception {
public:
    // The user-information key under which an error's readable explanation is kept.
    static constexpr const char *localizedDescriptionKey = "localizedDescription";

    PlatformError(QString domain, std::int64_t code);
    PlatformError(QString domain, std::int64_t code, ErrorUserInfo userInfo);

    const QString &domain() const { return m_domain; }
    std::int64_t code() const { return m_code; }
    const ErrorUserInfo &userInfo() const;

    // "Error Domain=<domain> Code=<code> UserInfo={...}", native errors shown by their text.
    QString description() const;
    const char *what() const noexcept override;

    // Same domain, code and user information; native errors compare by identity.
    bool operator==(const PlatformError &other) const;

private:
    QString m_domain;
    std::int64_t m_code;
    // Held apart so that this header needs no JSON library; never null, never changed.
    std::shared_ptr<const ErrorUserInfo> m_userInfo;
    std::string m_what;
};

}  // namespace Platform
