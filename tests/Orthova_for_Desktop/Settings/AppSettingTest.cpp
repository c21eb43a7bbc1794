// A preference as the settings pages hold it: read once, written through the store's setter.
#include "Orthova_for_Desktop/AppGroup/AppSetting.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "support/TemporarySettings.h"

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

class AppSettingTest : public TemporarySettings<> {
protected:
    AppSettingTest() : TemporarySettings(QStringLiteral("test.app-setting")) {}

    AppSetting<bool> menuBarIcon() {
        return {&AppGroupDefaults::showMenuBarExtrasIcon, &AppGroupDefaults::setShowMenuBarExtrasIcon, store};
    }
    AppSetting<bool> floatingWidget() {
        return {&AppGroupDefaults::showFloatingWidget, &AppGroupDefaults::setShowFloatingWidget, store};
    }
};

TEST_F(AppSettingTest, AWriteGoesThroughTheStoreSetterWithItsSideEffect) {
    store->setShowFloatingWidget(false);
    AppSetting<bool> icon = menuBarIcon();
    AppSetting<bool> widget = floatingWidget();
    ASSERT_TRUE(icon.value());

    icon.set(false);

    EXPECT_FALSE(icon.value());
    EXPECT_FALSE(store->showMenuBarExtrasIcon());
    EXPECT_TRUE(store->showFloatingWidget()) << "the store's setter turned the widget on";
    EXPECT_FALSE(widget.value()) << "the other setting keeps the state it was made with";
    EXPECT_TRUE(floatingWidget().value()) << "a setting made afresh reads the store";
}

TEST_F(AppSettingTest, TwoSettingsOfOneKeyEachKeepTheirOwnState) {
    AppSetting<QString> first(&AppGroupDefaults::serverType, &AppGroupDefaults::setServerType, store);
    AppSetting<QString> second(&AppGroupDefaults::serverType, &AppGroupDefaults::setServerType, store);
    EXPECT_EQ(first.value(), "cloud");

    first.set(QStringLiteral("local"));
    store->setServerType(QStringLiteral("other"));

    EXPECT_EQ(first.value(), "local") << "never re-read";
    EXPECT_EQ(second.value(), "cloud");
    EXPECT_EQ(store->defaults().stringForKey(PreferenceKey::serverType), "other");
}

}  // namespace
