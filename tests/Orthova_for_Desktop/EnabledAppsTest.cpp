#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Settings/EnabledApps.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Settings/UserDefaults.h"
#include "support/ChildProcess.h"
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

const QString suiteName = QStringLiteral("test.enabled");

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

class EnabledAppsLines : public LogSink {
public:
    void write(const LogRecord &record) override {
        if (record.category != "EnabledApps")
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

class EnabledAppsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        std::unique_ptr<UserDefaults> defaults = UserDefaults::open(suiteName);
        ASSERT_NE(defaults, nullptr);
        store = std::make_unique<AppGroupDefaults>(std::move(defaults));
        Logging::addSink(log);
    }
    void TearDown() override { Logging::removeSink(log); }

    QTemporaryDir folder;
    ScopedVariable configHome{"XDG_CONFIG_HOME", folder.path().toUtf8()};
    std::unique_ptr<AppGroupDefaults> store;
    std::shared_ptr<EnabledAppsLines> log = std::make_shared<EnabledAppsLines>();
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
    EXPECT_THAT(log->lines(), IsEmpty());
    turnTheLoop();
    EXPECT_EQ(enabled.allEnabled.value(), apps({"com.apple.mail", "com.microsoft.Word"}));
    EXPECT_EQ(log->lines(), QStringList{"update enabled apps > \n[AppInfo(bundleID: \"com.apple.mail\"), "
                                        "AppInfo(bundleID: \"com.microsoft.Word\")]"});
}

TEST_F(EnabledAppsTest, ChangesAreDeliveredUnlessEqualToThePreviousOne) {
    store->setEnabledApps(QStringList{"com.apple.mail"});
    EnabledApps enabled(*store);
    turnTheLoop();

    // Absent and empty are different values, so a change between them is delivered.
    store->setEnabledApps(std::nullopt);
    turnTheLoop();
    EXPECT_THAT(enabled.allEnabled.value(), IsEmpty());
    enabled.allEnabled.set(apps({"marker"}));
    store->setEnabledApps(QStringList{});
    turnTheLoop();
    EXPECT_THAT(enabled.allEnabled.value(), IsEmpty());

    // The same value again is dropped.
    enabled.allEnabled.set(apps({"marker"}));
    store->setEnabledApps(QStringList{});
    turnTheLoop();
    EXPECT_EQ(enabled.allEnabled.value(), apps({"marker"}));
    EXPECT_EQ(log->lines().size(), 3);
}

TEST_F(EnabledAppsTest, ChangeThroughOneReachesAnother) {
    store->setEnabledApps(QStringList{"com.apple.mail"});
    EnabledApps first(*store);
    EnabledApps second(*store);
    turnTheLoop();
    first.update("com.microsoft.Word", true);
    EXPECT_EQ(first.allEnabled.value(), apps({"com.apple.mail", "com.microsoft.Word"}));
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return second.allEnabled.value() == apps({"com.apple.mail", "com.microsoft.Word"}); }));
}

TEST_F(EnabledAppsTest, EnablingTwiceListsTheIdentifierOnce) {
    store->setEnabledApps(QStringList{"com.apple.mail"});
    EnabledApps enabled(*store);
    enabled.update("com.microsoft.Word", true);
    enabled.update("com.microsoft.Word", true);
    EXPECT_EQ(enabled.allEnabled.value(), apps({"com.apple.mail", "com.microsoft.Word"}));
    turnTheLoop();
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
    std::unique_ptr<UserDefaults> defaults = UserDefaults::open(suiteName);
    if (!defaults)
        return 2;
    AppGroupDefaults(std::move(defaults)).setEnabledApps(arguments);
    return 0;
});

TEST_F(EnabledAppsTest, AnotherProcessWriteReachesAllEnabled) {
    store->setEnabledApps(QStringList{"com.apple.mail"});
    EnabledApps enabled(*store);
    turnTheLoop();
    ASSERT_EQ(TestSupport::runChild("writeEnabled", {"com.apple.Notes", "com.apple.mail"}), 0);
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return enabled.allEnabled.value() == apps({"com.apple.Notes", "com.apple.mail"}); }));
}

}  // namespace
