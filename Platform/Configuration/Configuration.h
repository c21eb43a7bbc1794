#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QHash>
#include <QProcessEnvironment>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

namespace Platform {

// Deployment configuration: $XDG_CONFIG_HOME/Orthova/config.json (a flat JSON object of
// texts) with environment overrides ORTHOVA_<KEY> (key upper-cased), e.g.
// "api_base_url" <- ORTHOVA_API_BASE_URL.
class Configuration : public SharedService<Configuration> {
public:
    // The process's own, read once when first asked for; tests install one from fromSources.
    static std::shared_ptr<Configuration> makeStandIn();
    // Members of the file that are not texts are ignored; a file that is not an object has none.
    static Configuration fromSources(const nlohmann::json &file, const QProcessEnvironment &environment);
    static QString filePath();

    std::optional<QString> value(const QString &key) const;
    // This configuration with key's text set as the file would set it (its environment
    // variable still wins).
    Configuration withText(const QString &key, const QString &text) const;
    QString value(const QString &key, const QString &fallback) const;

    // The session's own variables, as the process started with them.
    // The X display name ($DISPLAY), e.g. ":0.1"; empty when there is none.
    QString displayName() const;
    // The X authority file ($XAUTHORITY); empty when unset.
    QString xAuthority() const;
    // The kind of login session ($XDG_SESSION_TYPE: "x11", "wayland"); empty when unset.
    QString sessionType() const;
    // The Wayland display's socket ($WAYLAND_DISPLAY: a name in the runtime folder, or a path).
    QString waylandDisplay() const;
    // The user's runtime folder ($XDG_RUNTIME_DIR), where Wayland sockets live.
    QString runtimeDirectory() const;
    // What wlroots compositors tell their clients: sway's IPC socket ($SWAYSOCK) and
    // Hyprland's instance ($HYPRLAND_INSTANCE_SIGNATURE); empty when unset.
    QString swaySocket() const;
    QString hyprlandInstance() const;
    // The platform Qt was told to use ($QT_QPA_PLATFORM); empty when unset.
    QString qtPlatformRequest() const;
    // Whether Qt was told how to render ($QT_XCB_GL_INTEGRATION, $QT_QUICK_BACKEND or
    // $QSG_RHI_BACKEND set, even empty).
    bool requestsQtRendering() const;
    // Whether Qt was told to run without its GLib event loop ($QT_NO_GLIB set, even empty).
    bool disablesGlibEventLoop() const;
    // "atspi_timeout_ms": how long an accessibility request waits for its program, when positive.
    std::optional<int> atSpiTimeoutMs() const;

private:
    QHash<QString, QString> m_texts;
    QProcessEnvironment m_environment;
};

}  // namespace Platform
