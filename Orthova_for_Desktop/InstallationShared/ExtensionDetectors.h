#pragma once

#include <QString>
#include <QStringList>

namespace Orthova {

// Where the browsers keep their profiles: the user's configuration folder and home.
struct BrowserProfileRoots {
    QString configHome;  // $XDG_CONFIG_HOME, normally ~/.config
    QString home;

    static BrowserProfileRoots standard();
};

// The Chromium-family browsers whose extensions can be found.
enum class ChromiumBrowser {
    googleChrome,
    microsoftEdge,
    arc
};
// "googleChrome", "microsoftEdge" or "arc".
QString chromiumBrowserName(ChromiumBrowser browser);

// The product's name in its Chromium manifest, and its Firefox add-on id.
inline constexpr const char *chromiumExtensionName = "Orthova";
inline constexpr const char *firefoxAddonIdentifier = "browser-extension@orthova.com";

// The existing extension folders of the default profile and profiles 1 to 10, in that order.
QStringList extensionsContainerFolders(ChromiumBrowser browser, const BrowserProfileRoots &roots);
// Whether an extension whose short name or action title is exactly name is in any of them.
bool isChromiumExtensionInstalled(const QString &name, ChromiumBrowser browser, const BrowserProfileRoots &roots);
// The answer of the first profile whose add-on list holds the product's add-on: whether it is active.
bool isFirefoxExtensionActive(const BrowserProfileRoots &roots);

// Whether a Chromium manifest names the product; throws DecodingError when it is unreadable.
bool chromiumManifestMatches(const QByteArray &manifest, const QString &name);
// The product's add-on's "active", nothing when the list lacks it; throws DecodingError when
// the list is unreadable.
std::optional<bool> firefoxAddonState(const QByteArray &extensionsJson, const QString &addonIdentifier);

}  // namespace Orthova
