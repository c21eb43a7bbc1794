#include "Orthova_for_Desktop/AppGroup/LiveAppList.h"
#include "support/AppInfoLists.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/TemporarySettings.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace Platform;
using namespace Orthova;

using testing::IsEmpty;

namespace {

const QString suiteName = QStringLiteral("test.enabled");

class EnabledAppsTest : public TemporarySettings<> {
protected:
    EnabledAppsTest() : TemporarySettings(suiteName) {}

    LogCapture log{{.category = QStringLiteral("EnabledApps")}};
};

TEST_F(EnabledAppsTest, FirstRunStoresTheDefaultList) {
    QSignalSpy changes(&store->defaults(), &UserDefaults::valueChanged);
    EnabledApps enabled(*store);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first().first().toString(), "enabledApps");
    EXPECT_EQ(enabled.allEnabled.value(), AppInfo::defaultEnabled());
    EXPECT_EQ(store->enabledAppList(), AppInfo::defaultEnabled());
}

TEST_F(EnabledAppsTest, FirstValueArrivesOnlyAfterTheLoopTurns) {
    store->setEnabledApps(QStringList{"com.apple.mail", "com.microsoft.Word"});
    EnabledApps enabled(*store);
    EXPECT_EQ(enabled.allEnabled.value(), apps({"com.apple.mail", "com.microsoft.Word"}));
    enabled.allEnabled.set({});
    EXPECT_THAT(enabled.allEnabled.value(), IsEmpty()) << "nothing delivered yet";
    EXPECT_THAT(log.lines(), IsEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(enabled.allEnabled.value(), apps({"com.apple.mail", "com.microsoft.Word"}));
    EXPECT_EQ(log.lines(), QStringList{"update enabled apps > \n[AppInfo(bundleID: \"com.apple.mail\"), "
                                       "AppInfo(bundleID: \"com.microsoft.Word\")]"});
}

TEST_F(EnabledAppsTest, ChangesAreDeliveredUnlessEqualToThePreviousOne) {
    store->setEnabledApps(QStringList{"com.apple.mail"});
    EnabledApps enabled(*store);
    QCoreApplication::processEvents();

    // Absent and empty are different values, so a change between them is delivered.
    store->setEnabledApps(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_THAT(enabled.allEnabled.value(), IsEmpty());
    enabled.allEnabled.set(apps({"marker"}));
    store->setEnabledApps(QStringList{});
    QCoreApplication::processEvents();
    EXPECT_THAT(enabled.allEnabled.value(), IsEmpty());

    // The same value again is dropped.
    enabled.allEnabled.set(apps({"marker"}));
    store->setEnabledApps(QStringList{});
    QCoreApplication::processEvents();
    EXPECT_EQ(enabled.allEnabled.value(), apps({"marker"}));
    EXPECT_EQ(log.lines().size(), 3);
}

TEST_F(EnabledAppsTest, ChangeThroughOneReachesAnother) {
    store->setEnabledApps(QStringList{"com.apple.mail"});
    EnabledApps first(*store);
    EnabledApps second(*store);
    QCoreApplication::processEvents();
    first.update("com.microsoft.Word", true);
    EXPECT_EQ(first.allEnabled.value(), apps({"com.apple.mail", "com.microsoft.Word"}));
    EXPECT_TRUE(TestSupport::waitUntil([&] {
        return second.allEnabled.value() == apps({"com.apple.mail", "com.microsoft.Word"});
    }));
}

TEST_F(EnabledAppsTest, EnablingTwiceListsTheIdentifierOnce) {
    store->setEnabledApps(QStringList{"com.apple.mail"});
    EnabledApps enabled(*store);
    enabled.update("com.microsoft.Word", true);
    enabled.update("com.microsoft.Word", true);
    EXPECT_EQ(enabled.allEnabled.value(), apps({"com.apple.mail", "com.microsoft.Word"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(enabled.allEnabled.value(), apps({"com.apple.mail", "com.microsoft.Word"}));
    EXPECT_EQ(store->enabledApps(), (QStringList{"com.apple.mail", "com.microsoft.Word"}));

    enabled.update("com.microsoft.Word", false);
    enabled.update("org.example.NeverListed", false);
    EXPECT_EQ(enabled.allEnabled.value(), apps({"com.apple.mail"}));
    EXPECT_EQ(store->enabledApps(), QStringList{"com.apple.mail"});
}

TEST_F(EnabledAppsTest, UpdateOnAnAbsentListStartsFromTheDefault) {
    EnabledApps enabled(*store);
    store->setEnabledApps(std::nullopt);
    enabled.update("org.example.Editor", true);
    EXPECT_EQ(store->enabledApps()->size(), AppInfo::defaultEnabled().size() + 1);
    EXPECT_EQ(store->enabledApps()->last(), "org.example.Editor");
}

const bool writeEnabledMode = TestSupport::registerChildMode("writeEnabled", [](const QStringList &arguments) {
    Result<std::unique_ptr<UserDefaults>> defaults = UserDefaults::open(suiteName);
    if (!defaults)
        return 2;
    AppGroupDefaults(std::move(*defaults)).setEnabledApps(arguments);
    return 0;
});

TEST_F(EnabledAppsTest, AnotherProcessWriteReachesAllEnabled) {
    store->setEnabledApps(QStringList{"com.apple.mail"});
    EnabledApps enabled(*store);
    QCoreApplication::processEvents();
    ASSERT_EQ(TestSupport::runChild("writeEnabled", {"com.apple.Notes", "com.apple.mail"}), 0);
    EXPECT_TRUE(TestSupport::waitUntil([&] {
        return enabled.allEnabled.value() == apps({"com.apple.Notes", "com.apple.mail"});
    }));
}

}  // namespace
