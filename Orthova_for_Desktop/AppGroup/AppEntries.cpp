#include "Orthova_for_Desktop/AppGroup/AppEntries.h"

#include <algorithm>

namespace Orthova {

const QStringList &fullySupportedAppIDs() {
    static const QStringList ids{
        QStringLiteral("com.apple.mail"),
        QStringLiteral("com.microsoft.Outlook"),
        QStringLiteral("com.apple.Notes"),
        QStringLiteral("com.apple.iWork.Pages"),
        QStringLiteral("com.apple.Pages"),
        QStringLiteral("com.microsoft.Word"),
        QStringLiteral("com.tinyspeck.slackmacgap"),
        QStringLiteral("com.microsoft.teams"),
        QStringLiteral("ru.keepcoder.Telegram"),
        QStringLiteral("net.whatsapp.WhatsApp"),
        QStringLiteral("com.apple.MobileSMS"),
        QStringLiteral("org.whispersystems.signal-desktop"),
        QStringLiteral("com.kakao.KakaoTalkMac"),
        QStringLiteral("com.culturedcode.ThingsMac"),
        QStringLiteral("com.agiletortoise.Drafts-OSX"),
        QStringLiteral("com.literatureandlatte.scrivener3"),
        QStringLiteral("md.obsidian"),
        QStringLiteral("net.shinyfrog.bear"),
        QStringLiteral("notion.id"),
        QStringLiteral("com.apple.Stickies"),
        QStringLiteral("com.coteditor.CotEditor"),
        QStringLiteral("com.apple.TextEdit"),
    };
    return ids;
}

void sortAppEntries(QList<AppInfo> &apps) {
    struct Keyed {
        int priority;
        QString name;
        AppInfo app;
    };
    // Names come from desktop entries: look each up once, not once per comparison.
    std::vector<Keyed> keyed;
    keyed.reserve(apps.size());
    for (const AppInfo &app : apps)
        keyed.push_back({app.priority(), app.localizedName(), app});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.priority != b.priority)
            return a.priority > b.priority;
        return QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
    });
    for (qsizetype i = 0; i < apps.size(); ++i)
        apps[i] = std::move(keyed[std::size_t(i)].app);
}

}  // namespace Orthova
