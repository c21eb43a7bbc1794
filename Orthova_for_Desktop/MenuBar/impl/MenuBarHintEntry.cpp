#include "Orthova_for_Desktop/MenuBar/impl/MenuBarHintEntry.h"

#include "Orthova_for_Desktop/Texts/LocalizedText.h"

#include <array>

namespace Orthova {

namespace {
using Defaults = AppGroupDefaults;
using Text = LocalizedText;

const std::array<MenuBarHintEntry, 8> &menuBarHintTable() {
    static const std::array<MenuBarHintEntry, 8> table{{
        {{QStringLiteral("com.apple.Safari")},
         &Defaults::safariExtensionHintLastShown,
         &Defaults::setSafariExtensionHintLastShown,
         &Text::MenuBarHintEnableBrowserExtensionTitle,
         &Text::MenuBarHintEnableBrowserExtensionSubtitle,
         QStringLiteral("safari_extension_hint"),
         true},
        {{QStringLiteral("com.google.Chrome")},
         &Defaults::chromeExtensionHintLastShown,
         &Defaults::setChromeExtensionHintLastShown,
         &Text::MenuBarHintEnableBrowserExtensionTitle,
         &Text::MenuBarHintEnableBrowserExtensionSubtitle,
         QStringLiteral("chrome_extension_hint"),
         true},
        // Firefox reports the Safari hint's tracking id.
        {{QStringLiteral("org.mozilla.firefox")},
         &Defaults::firefoxExtensionHintLastShown,
         &Defaults::setFirefoxExtensionHintLastShown,
         &Text::MenuBarHintEnableBrowserExtensionTitle,
         &Text::MenuBarHintEnableBrowserExtensionSubtitle,
         QStringLiteral("safari_extension_hint"),
         true},
        {{QStringLiteral("com.apple.iWork.Pages"), QStringLiteral("com.apple.Pages")},
         &Defaults::enablePagesHintLastShown,
         &Defaults::setEnablePagesHintLastShown,
         &Text::MenuBarHintEnablePagesTitle,
         &Text::MenuBarHintEnablePagesSubtitle,
         QStringLiteral("pages_is_here")},
        {{QStringLiteral("ru.keepcoder.Telegram")},
         &Defaults::enableTelegramHintLastShown,
         &Defaults::setEnableTelegramHintLastShown,
         &Text::MenuBarHintEnableTelegramTitle,
         &Text::MenuBarHintEnableTelegramSubtitle,
         QStringLiteral("telegram_is_here")},
        {{QStringLiteral("net.whatsapp.WhatsApp")},
         &Defaults::enableWhatsAppHintLastShown,
         &Defaults::setEnableWhatsAppHintLastShown,
         &Text::MenuBarHintEnableWhatsAppTitle,
         &Text::MenuBarHintEnableWhatsAppSubtitle,
         QStringLiteral("whatsapp_is_here")},
        {{QStringLiteral("com.microsoft.Outlook")},
         &Defaults::enableOutlookHintLastShown,
         &Defaults::setEnableOutlookHintLastShown,
         &Text::MenuBarHintEnableOutlookTitle,
         &Text::MenuBarHintEnableOutlookSubtitle,
         QStringLiteral("outlook_is_here")},
        {{QStringLiteral("com.literatureandlatte.scrivener3")},
         &Defaults::enableScrivenerHintLastShown,
         &Defaults::setEnableScrivenerHintLastShown,
         &Text::MenuBarHintEnableScrivenerTitle,
         &Text::MenuBarHintEnableScrivenerSubtitle,
         QStringLiteral("scrivener_is_here")},
    }};
    return table;
}
}  // namespace

const MenuBarHintEntry *menuBarHintEntry(const QString &bundleID) {
    for (const MenuBarHintEntry &entry : menuBarHintTable()) {
        if (entry.bundleIDs.contains(bundleID, Qt::CaseSensitive))
            return &entry;
    }
    return nullptr;
}

}  // namespace Orthova
