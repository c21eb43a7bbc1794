// The applications page: which applications it lists, in what order, and its switches.
#include "Orthova_for_Desktop/AppGroup/AppEntries.h"
#include "Orthova_for_Desktop/AppGroup/LiveAppList.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Settings/EnableAppsList.h"
#include "Orthova_for_Desktop/Settings/EnableAppsListRow.h"
#include "Orthova_for_Desktop/Settings/EnabledAppsSettingsView.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "SettingsPagesFixture.h"
#include "support/AppInfoLists.h"
#include "support/ViewRender.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>

using namespace Orthova;
using testing::ElementsAre;

namespace {

class SettingsPagesApps : public SettingsPagesFixture {
protected:
    void installAll(const QStringList &ids) {
        for (const QString &id : ids)
            locator->install(id);
    }
    static QStringList ids(const QList<AppInfo> &list) {
        QStringList result;
        for (const AppInfo &app : list)
            result.append(app.bundleID);
        return result;
    }
    static QStringList rowIDs(const EnableAppsList &list) {
        QStringList result;
        for (const EnableAppsListRow *row : list.rows())
            result.append(row->appID());
        return result;
    }
};

TEST_F(SettingsPagesApps, ListsInstalledDefaultsAndEnabledByRankThenName) {
    installAll({"md.obsidian", "com.microsoft.Word", "notion.id", "com.apple.mail", "org.example.Writer"});
    store->setEnabledApps(QStringList{"org.example.Writer", "com.example.NotInstalled", "com.apple.mail"});
    EnabledApps enabled(*store);

    // Rank first (Word 1200, Mail 1100), then the rank-0 names in plain order, unknown last by
    // its identifier as name.
    EXPECT_THAT(ids(EnableAppsList::apps(enabled.allEnabled.value())),
                ElementsAre("com.microsoft.Word", "com.apple.mail", "notion.id", "md.obsidian", "org.example.Writer"));
}

TEST_F(SettingsPagesApps, SortKeepsTiesAndComparesNamesCaseSensitively) {
    QList<AppInfo> list = apps({"b.tie", "a.tie", "com.microsoft.Word"});
    sortAppEntries(list);
    // Unknown, uninstalled identifiers are named after themselves: "a.tie" < "b.tie".
    EXPECT_THAT(ids(list), ElementsAre("com.microsoft.Word", "a.tie", "b.tie"));
}

TEST_F(SettingsPagesApps, SecondTeamsAndWhatsAppAreBeta) {
    EXPECT_EQ(EnableAppsListRow::statusText("com.microsoft.teams2"), "Beta");
    EXPECT_EQ(EnableAppsListRow::statusText("desktop.WhatsApp"), "Beta");
    EXPECT_EQ(EnableAppsListRow::statusText("com.microsoft.teams"),
              LocalizedText::MenuBarPopoverSectionAppStatusFullSupport());
    EXPECT_EQ(EnableAppsListRow::statusText("net.whatsapp.WhatsApp"),
              LocalizedText::MenuBarPopoverSectionAppStatusFullSupport());
    EXPECT_EQ(fullySupportedAppIDs().size(), 22);
}

TEST_F(SettingsPagesApps, EnableAllTwiceListsEachOnceThenDisablesEveryOne) {
    installAll({"com.microsoft.Word", "com.apple.mail", "notion.id"});
    store->setEnabledApps(QStringList{"com.apple.mail"});
    EXPECT_CALL(*tracker, updateUserProperties()).Times(2);
    EnableAppsList list(std::make_shared<EnabledApps>(*store), true);
    EXPECT_EQ(list.allButton()->text(), LocalizedText::SettingsTabAppsEnableAllButton());

    list.toggleAllApps();
    QCoreApplication::processEvents();
    EXPECT_THAT(*store->enabledApps(),
                testing::UnorderedElementsAre("com.microsoft.Word", "com.apple.mail", "notion.id"));
    EXPECT_EQ(list.allButton()->text(), LocalizedText::SettingsTabAppsDisableAllButton());
    EXPECT_THAT(rowIDs(list), ElementsAre("com.microsoft.Word", "com.apple.mail", "notion.id"));

    list.toggleAllApps();
    QCoreApplication::processEvents();
    EXPECT_THAT(*store->enabledApps(), testing::IsEmpty());
    EXPECT_EQ(list.allButton()->text(), LocalizedText::SettingsTabAppsEnableAllButton());
    EXPECT_EQ(rowIDs(list).size(), 3) << "defaults stay listed when off";
}

TEST_F(SettingsPagesApps, WithNothingListedTheButtonDisablesAllAndOnlyRefreshesProperties) {
    store->setEnabledApps(QStringList{"com.apple.mail"});
    EXPECT_CALL(*tracker, updateUserProperties()).Times(1);
    EnableAppsList list(std::make_shared<EnabledApps>(*store), false);
    EXPECT_EQ(list.allButton()->text(), LocalizedText::SettingsTabAppsDisableAllButton());
    list.toggleAllApps();
    EXPECT_EQ(store->enabledApps(), QStringList{"com.apple.mail"});
}

TEST_F(SettingsPagesApps, DuplicateEntriesShowOneRowAndOneSwitchOffRemovesEvery) {
    installAll({"com.apple.mail", "notion.id"});
    // Old data may hold an identifier twice; the typed setter would drop the copy.
    store->defaults().setObject(PreferenceKey::enabledApps, QStringList{"notion.id", "notion.id", "com.apple.mail"});
    EnableAppsList list(std::make_shared<EnabledApps>(*store), true);
    ASSERT_THAT(rowIDs(list), ElementsAre("com.apple.mail", "notion.id"));
    EnableAppsListRow *notion = list.rows().at(1);
    EXPECT_TRUE(notion->toggle()->isChecked());
    EXPECT_CALL(*tracker, updateUserProperties()).Times(1);

    notion->toggle()->click();

    EXPECT_EQ(store->enabledApps(), QStringList{"com.apple.mail"});
    QCoreApplication::processEvents();
    EXPECT_FALSE(list.rows().at(1)->toggle()->isChecked());
}

TEST_F(SettingsPagesApps, PageRenders) {
    installAll({"com.microsoft.Word", "com.apple.mail", "com.microsoft.teams2", "org.example.Writer"});
    store->setEnabledApps(QStringList{"com.apple.mail", "org.example.Writer"});
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance look(appearance);
        EnabledAppsSettingsView page;
        page.setFixedWidth(650);
        TestSupport::saveRender(page,
                                appearance == Appearance::light ? "settings/apps-light.png" : "settings/apps-dark.png");
    }
}

}  // namespace
