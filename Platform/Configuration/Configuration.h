#pragma once

#include <QHash>
#include <QProcessEnvironment>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace Platform {

// Deployment configuration: $XDG_CONFIG_HOME/Orthova/config.json (a flat JSON object of
// texts) with environment overrides ORTHOVA_<KEY> (key upper-cased), e.g.
// "api_base_url" <- ORTHOVA_API_BASE_URL.
class Configuration {
public:
    // Read once per process.
    static const Configuration &shared();
    // Members of the file that are not texts are ignored; a file that is not an object has none.
    static Configuration fromSources(const nlohmann::json &file, const QProcessEnvironment &environment);
    static QString filePath();

    std::optional<QString> value(const QString &key) const;
    QString value(const QString &key, const QString &fallback) const;

    // "atspi_timeout_ms": how long an accessibility request waits for its program, when positive.
    std::optional<int> atSpiTimeoutMs() const;

private:
    QHash<QString, QString> m_texts;
    QProcessEnvironment m_environment;
};

}  // namespace Platform
