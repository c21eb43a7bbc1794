#include "Orthova_for_Desktop/AppGroup/LiveAppList.h"
#include "support/AppInfoLists.h"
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

class BlockedAppsTest : public TemporarySettings<> {
protected:
    BlockedAppsTest() : TemporarySettings(QStringLiteral("test.blocked")) {}

    LogCapture log{{.category = QStringLiteral("BlockedApps")}};
};

TEST_F(BlockedAppsTest, NoListIsEmptyAndStoresNothing) {
    QSignalSpy changes(&store->defaults(), &UserDefaults::valueChanged);
    BlockedApps blocked(*store);
    QCoreApplication::processEvents();
    EXPECT_THAT(blocked.allBlocked.value(), IsEmpty());
    EXPECT_EQ(changes.size(), 0);
    EXPECT_FALSE(store->defaults().contains("blockedApps"));
    EXPECT_EQ(log.lines(), QStringList{"update blocked apps"});
}

TEST_F(BlockedAppsTest, FollowsThePreferenceFromTheNextLoopTurn) {
    store->setBlockedApps(QStringList{"com.apple.mail"});
    BlockedApps blocked(*store);
    EXPECT_EQ(blocked.allBlocked.value(), apps({"com.apple.mail"}));
    blocked.allBlocked.set({});
    QCoreApplication::processEvents();
    EXPECT_EQ(blocked.allBlocked.value(), apps({"com.apple.mail"}));

    // From absent to empty is a change.
    store->setBlockedApps(std::nullopt);
    QCoreApplication::processEvents();
    blocked.allBlocked.set(apps({"marker"}));
    store->setBlockedApps(QStringList{});
    QCoreApplication::processEvents();
    EXPECT_THAT(blocked.allBlocked.value(), IsEmpty());
    EXPECT_EQ(log.lines().size(), 3);
}

TEST_F(BlockedAppsTest, UpdateAddsOnceAndRemoves) {
    store->setBlockedApps(QStringList{"com.apple.mail", "com.microsoft.Word"});
    BlockedApps blocked(*store);
    BlockedApps other(*store);
    blocked.update("com.apple.mail", true);
    blocked.update("com.microsoft.Word", false);
    EXPECT_EQ(blocked.allBlocked.value(), apps({"com.apple.mail"}));
    EXPECT_EQ(store->blockedApps(), QStringList{"com.apple.mail"});
    EXPECT_TRUE(TestSupport::waitUntil([&] { return other.allBlocked.value() == apps({"com.apple.mail"}); }));
    blocked.update("com.apple.mail", false);
    EXPECT_THAT(blocked.allBlocked.value(), IsEmpty());
    EXPECT_EQ(store->blockedApps(), QStringList{});
}

}  // namespace
