#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Settings/BlockedApps.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Settings/UserDefaults.h"
#include "support/RunTask.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <mutex>
#include <ostream>

using testing::IsEmpty;

void PrintTo(const AppInfo &app, std::ostream *out) {
    *out << app.bundleID.toStdString();
}

namespace {

class ScopedVariable {
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

class BlockedAppsLines : public LogSink {
public:
    void write(const LogRecord &record) override {
        if (record.category != "BlockedApps")
            return;
        std::lock_guard lock(m_mutex);
        m_lines.append(record.revealedMessage);
    }
    QStringList lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

QList<AppInfo> apps(const QStringList &bundleIDs) {
    QList<AppInfo> list;
    for (const QString &bundleID : bundleIDs)
        list.append(AppInfo{bundleID});
    return list;
}

void turnTheLoop() {
    QCoreApplication::processEvents();
}

class BlockedAppsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        std::unique_ptr<UserDefaults> defaults = UserDefaults::open(QStringLiteral("test.blocked"));
        ASSERT_NE(defaults, nullptr);
        store = std::make_unique<AppGroupDefaults>(std::move(defaults));
        Logging::addSink(log);
    }
    void TearDown() override { Logging::removeSink(log); }

    QTemporaryDir folder;
    ScopedVariable configHome{"XDG_CONFIG_HOME", folder.path().toUtf8()};
    std::unique_ptr<AppGroupDefaults> store;
    std::shared_ptr<BlockedAppsLines> log = std::make_shared<BlockedAppsLines>();
};

TEST_F(BlockedAppsTest, NoListIsEmptyAndStoresNothing) {
    QSignalSpy changes(&store->defaults(), &UserDefaults::valueChanged);
    BlockedApps blocked(*store);
    turnTheLoop();
    EXPECT_THAT(blocked.allBlocked.value(), IsEmpty());
    EXPECT_EQ(changes.size(), 0);
    EXPECT_FALSE(store->defaults().contains("blockedApps"));
    EXPECT_EQ(log->lines(), QStringList{"update blocked apps"});
}

TEST_F(BlockedAppsTest, FollowsThePreferenceFromTheNextLoopTurn) {
    store->setBlockedApps(QStringList{"com.apple.mail"});
    BlockedApps blocked(*store);
    EXPECT_EQ(blocked.allBlocked.value(), apps({"com.apple.mail"}));
    blocked.allBlocked.set({});
    turnTheLoop();
    EXPECT_EQ(blocked.allBlocked.value(), apps({"com.apple.mail"}));

    // From absent to empty is a change.
    store->setBlockedApps(std::nullopt);
    turnTheLoop();
    blocked.allBlocked.set(apps({"marker"}));
    store->setBlockedApps(QStringList{});
    turnTheLoop();
    EXPECT_THAT(blocked.allBlocked.value(), IsEmpty());
    EXPECT_EQ(log->lines().size(), 3);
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
