#include "Platform/Configuration/Configuration.h"

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QFile>

namespace Platform {

namespace {

// An absent file is an empty configuration; one that cannot be used is too, with a warning.
nlohmann::json readConfigurationFile(const QString &path) {
    QFile file(path);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        platformLogger(u"Configuration")
            .error("Ignoring configuration file %{public}s - %{public}s", path, file.errorString());
        return {};
    }
    Result<nlohmann::json> document = parseJson(file.readAll());
    if (!document || !document->is_object()) {
        const QString reason = document ? QStringLiteral("not a JSON object") : document.error().description();
        platformLogger(u"Configuration").error("Ignoring configuration file %{public}s - %{public}s", path, reason);
        return {};
    }
    return std::move(*document);
}

QString environmentName(const QString &key) { return QStringLiteral("ORTHOVA_") + key.toUpper(); }

}  // namespace

std::shared_ptr<Configuration> Configuration::makeStandIn() {
    return std::make_shared<Configuration>(
        fromSources(readConfigurationFile(filePath()), QProcessEnvironment::systemEnvironment()));
}

Configuration Configuration::fromSources(const nlohmann::json &file, const QProcessEnvironment &environment) {
    Configuration configuration;
    if (file.is_object()) {
        for (const auto &[key, value] : JsonReader(file).entries()) {
            if (value.json().is_string())
                configuration.m_texts.insert(key, value.string());
        }
    }
    configuration.m_environment = environment;
    return configuration;
}

QString Configuration::filePath() { return UserDefaults::settingsFolder() + QStringLiteral("/config.json"); }

std::optional<QString> Configuration::value(const QString &key) const {
    const QString name = environmentName(key);
    if (m_environment.contains(name)) {
        return m_environment.value(name);
    }
    const auto stored = m_texts.constFind(key);
    if (stored == m_texts.cend()) {
        return std::nullopt;
    }
    return *stored;
}

Configuration Configuration::withText(const QString &key, const QString &text) const {
    Configuration changed = *this;
    changed.m_texts.insert(key, text);
    return changed;
}

QString Configuration::value(const QString &key, const QString &fallback) const {
    return value(key).value_or(fallback);
}

QString Configuration::displayName() const { return m_environment.value(QStringLiteral("DISPLAY")); }

QString Configuration::xAuthority() const { return m_environment.value(QStringLiteral("XAUTHORITY")); }

QString Configuration::sessionType() const { return m_environment.value(QStringLiteral("XDG_SESSION_TYPE")); }

QString Configuration::waylandDisplay() const { return m_environment.value(QStringLiteral("WAYLAND_DISPLAY")); }

QString Configuration::runtimeDirectory() const { return m_environment.value(QStringLiteral("XDG_RUNTIME_DIR")); }

QString Configuration::swaySocket() const { return m_environment.value(QStringLiteral("SWAYSOCK")); }

QString Configuration::hyprlandInstance() const {
    return m_environment.value(QStringLiteral("HYPRLAND_INSTANCE_SIGNATURE"));
}

QString Configuration::qtPlatformRequest() const { return m_environment.value(QStringLiteral("QT_QPA_PLATFORM")); }

bool Configuration::requestsQtRendering() const {
    return m_environment.contains(QStringLiteral("QT_XCB_GL_INTEGRATION")) ||
           m_environment.contains(QStringLiteral("QT_QUICK_BACKEND")) ||
           m_environment.contains(QStringLiteral("QSG_RHI_BACKEND"));
}

bool Configuration::disablesGlibEventLoop() const { return m_environment.contains(QStringLiteral("QT_NO_GLIB")); }

std::optional<int> Configuration::atSpiTimeoutMs() const {
    bool ok = false;
    const int milliseconds = value(QStringLiteral("atspi_timeout_ms")).value_or(QString()).toInt(&ok);
    return ok && milliseconds > 0 ? std::optional(milliseconds) : std::nullopt;
}

}  // namespace Platform
