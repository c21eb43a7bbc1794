#pragma once

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

// Deployment configuration: $XDG_CONFIG_HOME/Orthova/config.json (a flat JSON object of
// texts) with environment overrides ORTHOVA_<KEY> (key upper-cased), e.g.
// "api_base_url" <- ORTHOVA_API_BASE_URL.
class Configuration {
public:
    // Read once per process.
    static const Configuration &shared();
    static Configuration fromSources(const QJsonObject &file, const QProcessEnvironment &environment);
    static QString filePath();

    std::optional<QString> value(const QString &key) const;
    QString value(const QString &key, const QString &fallback) const;

private:
    QJsonObject m_file;
    QProcessEnvironment m_environment;
};
