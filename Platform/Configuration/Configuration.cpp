#include "Platform/Configuration/Configuration.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/Settings/UserDefaults.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// An absent file is an empty configuration; one that cannot be used is too, with a warning.
QJsonObject readConfigurationFile(const QString &path) {
    QFile file(path);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        platformLogger(u"Configuration").error("Ignoring configuration file %{public}s - %{public}s", path,
                                               file.errorString());
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        const QString reason = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                            : QStringLiteral("not a JSON object");
        platformLogger(u"Configuration").error("Ignoring configuration file %{public}s - %{public}s", path, reason);
        return {};
    }
    return document.object();
}

QString environmentName(const QString &key) {
    return QStringLiteral("ORTHOVA_") + key.toUpper();
}

}  // namespace

const Configuration &Configuration::shared() {
    static const Configuration configuration =
        fromSources(readConfigurationFile(filePath()), QProcessEnvironment::systemEnvironment());
    return configuration;
}

Configuration Configuration::fromSources(const QJsonObject &file, const QProcessEnvironment &environment) {
    Configuration configuration;
    configuration.m_file = file;
    configuration.m_environment = environment;
    return configuration;
}

QString Configuration::filePath() {
    return UserDefaults::settingsFolder() + QStringLiteral("/config.json");
}

std::optional<QString> Configuration::value(const QString &key) const {
    const QString name = environmentName(key);
    if (m_environment.contains(name)) {
        return m_environment.value(name);
    }
    const QJsonValue stored = m_file.value(key);
    if (!stored.isString()) {
        return std::nullopt;
    }
    return stored.toString();
}

QString Configuration::value(const QString &key, const QString &fallback) const {
    return value(key).value_or(fallback);
}
