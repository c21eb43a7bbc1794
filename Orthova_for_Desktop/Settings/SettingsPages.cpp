#include "Orthova_for_Desktop/Settings/SettingsPages.h"

#include "Orthova_for_Desktop/Settings/AdvancedSettingsView.h"
#include "Orthova_for_Desktop/Settings/EnabledAppsSettingsView.h"
#include "Orthova_for_Desktop/Settings/GeneralSettingsView.h"
#include "Orthova_for_Desktop/Settings/LanguagesSettingsView.h"

namespace Orthova {

std::unique_ptr<QWidget> makeShortcutsStandInPage() {
    auto page = std::make_unique<QWidget>();
    page->setObjectName(QStringLiteral("ShortcutsSettingsView"));
    page->setMinimumHeight(120);
    return page;
}

std::unique_ptr<QWidget> makeSettingsPage(SettingsTab tab, const SettingsPageMaker &shortcutsPage) {
    switch (tab.value()) {
    case SettingsTab::general:
        return std::make_unique<GeneralSettingsView>();
    case SettingsTab::languages:
        return std::make_unique<LanguagesSettingsView>();
    case SettingsTab::shortcuts:
        return shortcutsPage ? shortcutsPage() : makeShortcutsStandInPage();
    case SettingsTab::apps:
        return std::make_unique<EnabledAppsSettingsView>();
    case SettingsTab::advanced:
        return std::make_unique<AdvancedSettingsView>();
    }
    return makeShortcutsStandInPage();
}

}  // namespace Orthova
