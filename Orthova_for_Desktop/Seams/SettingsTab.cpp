#include "Orthova_for_Desktop/Seams/SettingsTab.h"

namespace Orthova {

QStringView SettingsTab::rawValueOf(Case tab) {
    switch (tab) {
    case SettingsTab::general:
        return u"general";
    case SettingsTab::languages:
        return u"languages";
    case SettingsTab::shortcuts:
        return u"shortcuts";
    case SettingsTab::apps:
        return u"apps";
    case SettingsTab::advanced:
        return u"advanced";
    }
    return {};
}

}  // namespace Orthova
