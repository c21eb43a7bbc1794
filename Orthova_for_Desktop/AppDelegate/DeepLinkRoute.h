#pragma once

#include "Orthova_for_Desktop/Seams/SettingsTab.h"

#include <QString>
#include <QUrl>

namespace Orthova {

// Where an "orthova://" link leads. Links are outside input: this only reads the address.
struct DeepLinkRoute {
    enum class Kind {
        unsupportedScheme,
        login,
        settings,
        editor,
        unspecificHost
    };

    Kind kind = Kind::unsupportedScheme;
    // The link's scheme, host and path as given (empty when missing).
    QString scheme;
    QString host;
    QString path;
    // The settings window's tab, for settings links.
    SettingsTab tab = SettingsTab::general;
    // The editor's text, for editor links (empty without the "text" item).
    QString text;

    friend bool operator==(const DeepLinkRoute &, const DeepLinkRoute &) = default;
};

inline constexpr const char *deepLinkScheme = "orthova";

DeepLinkRoute deepLinkRoute(const QUrl &url);

}  // namespace Orthova
