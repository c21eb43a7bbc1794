#include "Orthova_for_Desktop/Services/SettingsTab.h"

namespace Orthova {

QString rawValue(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::general:
        return QStringLiteral("general");
    case SettingsTab::languages:
        return QStringLiteral("languages");
    case SettingsTab::shortcuts:
        return QStringLiteral("shortcuts");
    case SettingsTab::apps:
        return QStringLiteral("apps");
    case SettingsTab::advanced:
        return QStringLiteral("advanced");
    }
    return {};
}

}  // namespace Orthova
