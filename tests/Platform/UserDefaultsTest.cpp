#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdio>
#include <future>

using namespace Platform;

namespace {

const QString suiteName = QStringLiteral("team.org.orthova.group");

std::unique_ptr<UserDefaults> openSuiteInChild() {
    auto suite = UserDefaults::open(suiteName);
    if (!suite) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(suite.error().description()));
        return nullptr;
    }
    return std::move(*suite);
}

const bool registeredWriteOnboarding = TestSupport::registerChildMode("write-onboarding", [](const QStringList &) {
    auto suite = openSuiteInChild();
    if (!suite) {
        return 1;
    }
    suite->setObject(QStringLiteral("onboardingCompleted"), true);
    return 0;
});

// Arguments: key prefix, number of keys.
const bool registeredWriteMany = TestSupport::registerChildMode("write-many", [](const QStringList &arguments) {
    auto suite = openSuiteInChild();
    if (!suite || arguments.size() != 2) {
        return 1;
    }
    for (int index = 0; index < arguments[1].toInt(); ++index) {
        suite->setObject(arguments[0] + QString::number(index), index);
    }
    return 0;
});

// A write that the disk has no room for.
const bool registeredWriteOverLimit = TestSupport::registerChildMode("write-past-a-full-disk", [](const QStringList &) {
    auto suite = openSuiteInChild();
    if (!suite) {
        return 1;
    }
    TestSupport::limitFileSize(8);
    suite->setObject(QStringLiteral("note"), QStringLiteral("longer than the room left"));
    return 0;
});

const QDateTime sampleDate = QDateTime(QDate(2024, 11, 19), QTime(13, 45, 12, 345), QTimeZone::utc()).toUTC();

class UserDefaultsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    }

    std::unique_ptr<UserDefaults> openSuite() {
        auto suite = UserDefaults::open(suiteName);
        EXPECT_TRUE(suite) << (suite ? "" : suite.error().description().toStdString());
        return suite ? std::move(*suite) : nullptr;
    }

    QString suitePath() const {
        return home.path() + QStringLiteral("/Orthova/") + suiteName + QStringLiteral(".json");
    }

    QStringList corruptCopies() const {
        return QDir(home.path() + QStringLiteral("/Orthova"))
            .entryList({suiteName + QStringLiteral(".json.corrupt-*")}, QDir::Files);
    }

    static void writeFile(const QString &path, const QByteArray &contents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    QTemporaryDir home;
};

TEST_F(UserDefaultsTest, EveryKindSurvivesTheFile) {
    const QVariantList array{qlonglong(1), QStringLiteral("two"), QVariantList{false}};
    const QVariantMap dictionary{{QStringLiteral("when"), sampleDate}, {QStringLiteral("ratio"), 1.5}};
    const QList<std::pair<QString, QVariant>> values{
        {QStringLiteral("bool"), true},
        {QStringLiteral("integer"), qlonglong(9007199254740993)},  // not exact as a double
        {QStringLiteral("negative"), qlonglong(-5)},
        {QStringLiteral("wholeDouble"), 2.0},
        {QStringLiteral("double"), 0.1},
        {QStringLiteral("string"), QStringLiteral("Grüße \"quoted\"")},
        {QStringLiteral("date"), sampleDate},
        {QStringLiteral("data"), QByteArray("\x00\xff\x10 bytes", 9)},
        {QStringLiteral("array"), array},
        {QStringLiteral("dictionary"), dictionary},
    };
    {
        auto suite = openSuite();
        for (const auto &[key, value] : values) {
            suite->setObject(key, value);
        }
    }
    auto reopened = openSuite();
    for (const auto &[key, value] : values) {
        SCOPED_TRACE(key.toStdString());
        const QVariant stored = reopened->object(key);
        EXPECT_EQ(stored.metaType(), value.metaType());
        EXPECT_EQ(stored, value);
    }
    const QVariantList storedArray = reopened->object(QStringLiteral("array")).toList();
    ASSERT_EQ(storedArray.size(), 3);
    EXPECT_EQ(storedArray[0].metaType().id(), QMetaType::LongLong);
    const QVariant nestedDate = reopened->object(QStringLiteral("dictionary")).toMap().value(QStringLiteral("when"));
    EXPECT_EQ(nestedDate.metaType().id(), QMetaType::QDateTime);
    EXPECT_EQ(nestedDate.toDateTime(), sampleDate);
}

TEST_F(UserDefaultsTest, WritesStoreTheSuiteKinds) {
    auto suite = openSuite();
    suite->setObject(QStringLiteral("int"), 5);
    suite->setObject(QStringLiteral("unsigned"), 7u);
    suite->setObject(QStringLiteral("float"), 0.5f);
    suite->setObject(QStringLiteral("list"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
    suite->setObject(QStringLiteral("localDate"), sampleDate.toLocalTime());

    EXPECT_EQ(suite->object(QStringLiteral("int")), QVariant(qlonglong(5)));
    EXPECT_EQ(suite->object(QStringLiteral("int")).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(suite->object(QStringLiteral("unsigned")).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(suite->object(QStringLiteral("float")).metaType().id(), QMetaType::Double);
    EXPECT_EQ(suite->arrayForKey(QStringLiteral("list")), (QVariantList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(suite->dateForKey(QStringLiteral("localDate"))->timeSpec(), Qt::UTC);
}

TEST_F(UserDefaultsTest, FileIsPrivateTypedJson) {
    auto suite = openSuite();
    suite->setObject(QStringLiteral("date"), sampleDate);
    suite->setObject(QStringLiteral("data"), QByteArray("hi"));

    QFile file(suitePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(json.value(QStringLiteral("date")).toObject(),
              (QJsonObject{{QStringLiteral("$date"), QStringLiteral("2024-11-19T13:45:12.345Z")}}));
    EXPECT_EQ(json.value(QStringLiteral("data")).toObject(),
              (QJsonObject{{QStringLiteral("$data"), QStringLiteral("aGk=")}}));
    EXPECT_EQ(file.permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QFile::permissions(UserDefaults::settingsFolder()) & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(UserDefaultsTest, TypedReadersAcceptOnlyTheirKind) {
    auto suite = openSuite();
    const QList<std::pair<QVariant, bool>> booleans{
        {true, true},
        {false, false},
        {0, false},
        {2, true},
        {0.0, false},
        {0.25, true},
        {QStringLiteral("YES"), true},
        {QStringLiteral("True"), true},
        {QStringLiteral("1"), true},
        {QStringLiteral("no"), false},
        {QStringLiteral("on"), false},
        {QVariantList{true}, false},
    };
    for (const auto &[value, expected] : booleans) {
        SCOPED_TRACE(value.toString().toStdString());
        suite->setObject(QStringLiteral("flag"), value);
        EXPECT_EQ(suite->boolForKey(QStringLiteral("flag")), expected);
    }
    EXPECT_FALSE(suite->boolForKey(QStringLiteral("absent")));

    suite->setObject(QStringLiteral("number"), 3);
    suite->setObject(QStringLiteral("text"), QStringLiteral("cloud"));
    suite->setObject(QStringLiteral("date"), sampleDate);
    EXPECT_EQ(suite->stringForKey(QStringLiteral("text")), QStringLiteral("cloud"));
    EXPECT_EQ(suite->stringForKey(QStringLiteral("number")), std::nullopt);
    EXPECT_EQ(suite->arrayForKey(QStringLiteral("text")), std::nullopt);
    EXPECT_EQ(suite->dateForKey(QStringLiteral("date")), sampleDate);
    EXPECT_EQ(suite->dateForKey(QStringLiteral("text")), std::nullopt);
    EXPECT_EQ(suite->dateForKey(QStringLiteral("absent")), std::nullopt);
}

TEST_F(UserDefaultsTest, EveryWriteAndRemovalIsSignalled) {
    auto suite = openSuite();
    QSignalSpy spy(suite.get(), &UserDefaults::valueChanged);
    suite->setObject(QStringLiteral("onboardingCompleted"), true);
    suite->setObject(QStringLiteral("onboardingCompleted"), true);
    suite->removeObject(QStringLiteral("onboardingCompleted"));
    EXPECT_FALSE(suite->contains(QStringLiteral("onboardingCompleted")));
    suite->setObject(QStringLiteral("serverType"), QStringLiteral("local"));
    suite->setObject(QStringLiteral("serverType"), QVariant());
    EXPECT_FALSE(suite->contains(QStringLiteral("serverType")));
    ASSERT_EQ(spy.count(), 5);
    EXPECT_EQ(spy.at(4).at(0).toString(), QStringLiteral("serverType"));
}

// As a view does that fills in a default when it hears of a change.
TEST_F(UserDefaultsTest, AListenerMayWriteTheSuiteWhileHearingOfAChange) {
    auto suite = openSuite();
    QObject listener;
    QObject::connect(suite.get(), &UserDefaults::valueChanged, &listener, [&suite](const QString &key) {
        if (key == u"signedIn")
            suite->setObject(QStringLiteral("enabledApps"), QStringLiteral("text-host"));
    });
    suite->setObject(QStringLiteral("signedIn"), false);
    EXPECT_EQ(suite->stringForKey(QStringLiteral("enabledApps")), QStringLiteral("text-host"));
    EXPECT_EQ(openSuite()->stringForKey(QStringLiteral("enabledApps")), QStringLiteral("text-host"));
}

TEST_F(UserDefaultsTest, ValueWithoutStoredFormIsRefused) {
    auto suite = openSuite();
    suite->setObject(QStringLiteral("customServerUrl"), QStringLiteral("http://example.org"));
    QSignalSpy spy(suite.get(), &UserDefaults::valueChanged);
    suite->setObject(QStringLiteral("customServerUrl"), QUrl(QStringLiteral("http://other.example")));
    suite->setObject(QStringLiteral("ratio"), qQNaN());
    EXPECT_EQ(suite->stringForKey(QStringLiteral("customServerUrl")), QStringLiteral("http://example.org"));
    EXPECT_FALSE(suite->contains(QStringLiteral("ratio")));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(UserDefaultsTest, CorruptFileIsKeptAsideOnOpen) {
    const QList<QByteArray> contents{"{\"onboardingCompleted\": tru", "[true]", "\"text\"", ""};
    for (const QByteArray &content : contents) {
        SCOPED_TRACE(content.toStdString());
        ASSERT_TRUE(QDir().mkpath(UserDefaults::settingsFolder()));
        writeFile(suitePath(), content);

        auto suite = openSuite();
        ASSERT_TRUE(suite);
        EXPECT_FALSE(suite->contains(QStringLiteral("onboardingCompleted")));
        const QStringList copies = corruptCopies();
        ASSERT_EQ(copies.size(), 1);
        QFile copy(UserDefaults::settingsFolder() + QLatin1Char('/') + copies.first());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), content);
        ASSERT_TRUE(copy.remove());

        // The suite works on from a fresh, valid file.
        suite->setObject(QStringLiteral("onboardingCompleted"), true);
        EXPECT_TRUE(openSuite()->boolForKey(QStringLiteral("onboardingCompleted")));
    }
}

TEST_F(UserDefaultsTest, TheCorruptCopyIsNamedAfterTheTaskClocksWallTime) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installed(TaskClock::slot(), clock);
    const QDateTime stamp(QDate(2026, 3, 4), QTime(5, 6, 7));
    clock->setWallNow(std::chrono::system_clock::time_point(std::chrono::milliseconds(stamp.toMSecsSinceEpoch())));
    ASSERT_TRUE(QDir().mkpath(UserDefaults::settingsFolder()));
    writeFile(suitePath(), "{");

    ASSERT_TRUE(openSuite());
    EXPECT_EQ(corruptCopies(), QStringList{suiteName + QStringLiteral(".json.corrupt-20260304050607")});
}

TEST_F(UserDefaultsTest, FileCorruptedWhileOpenIsKeptAsideAndReadsEmpty) {
    auto suite = openSuite();
    suite->setObject(QStringLiteral("serverType"), QStringLiteral("local"));
    QSignalSpy spy(suite.get(), &UserDefaults::valueChanged);

    writeFile(suitePath(), "{\"serverType\": ");
    EXPECT_FALSE(suite->contains(QStringLiteral("serverType")));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("serverType"));
    EXPECT_EQ(corruptCopies().size(), 1);
}

TEST_F(UserDefaultsTest, OpenFailsWhereTheFolderCannotBeCreated) {
    // A file where the folder belongs (permission bits do not stop root).
    writeFile(home.path() + QStringLiteral("/Orthova"), "not a folder");
    const auto opened = UserDefaults::open(suiteName);
    ASSERT_FALSE(opened);
    EXPECT_FALSE(opened.error().description().isEmpty());
}

TEST_F(UserDefaultsTest, OpenFailsWhereTheFileCannotBeRead) {
    ASSERT_TRUE(QDir().mkpath(suitePath()));
    const auto opened = UserDefaults::open(suiteName);
    ASSERT_FALSE(opened);
    EXPECT_FALSE(opened.error().description().isEmpty());
    EXPECT_TRUE(QFileInfo(suitePath()).isDir()) << "nothing may replace what could not be read";
}

TEST_F(UserDefaultsTest, AnotherProcessWriteIsSignalledByTheWatcher) {
    auto suite = openSuite();
    suite->setObject(QStringLiteral("serverType"), QStringLiteral("cloud"));
    QSignalSpy spy(suite.get(), &UserDefaults::valueChanged);

    ASSERT_EQ(TestSupport::runChild(QStringLiteral("write-onboarding")), 0);
    ASSERT_TRUE(spy.wait(5000));
    QTest::qWait(100);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("onboardingCompleted"));
    EXPECT_TRUE(suite->boolForKey(QStringLiteral("onboardingCompleted")));
}

TEST_F(UserDefaultsTest, NextReadSeesAnotherProcessWrite) {
    auto suite = openSuite();
    QSignalSpy spy(suite.get(), &UserDefaults::valueChanged);

    ASSERT_EQ(TestSupport::runChild(QStringLiteral("write-onboarding")), 0);
    // No event loop has run: the read itself notices the new file.
    EXPECT_TRUE(suite->boolForKey(QStringLiteral("onboardingCompleted")));
    EXPECT_EQ(spy.count(), 1);
    QTest::qWait(100);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(UserDefaultsTest, ConcurrentWritersInTwoProcessesLoseNoKey) {
    constexpr int keysPerWriter = 60;
    auto suite = openSuite();
    auto child = std::async(std::launch::async, [] {
        return TestSupport::runChild(QStringLiteral("write-many"),
                                     {QStringLiteral("child"), QString::number(keysPerWriter)});
    });
    // Start once the child is writing, so the two overlap.
    QDeadlineTimer deadline(10000);
    while (!suite->contains(QStringLiteral("child0")) && !deadline.hasExpired()) {
        QThread::msleep(1);
    }
    for (int index = 0; index < keysPerWriter; ++index) {
        suite->setObject(QStringLiteral("parent") + QString::number(index), index);
    }
    ASSERT_EQ(child.get(), 0);

    auto reopened = openSuite();
    for (int index = 0; index < keysPerWriter; ++index) {
        EXPECT_TRUE(reopened->contains(QStringLiteral("child") + QString::number(index))) << index;
        EXPECT_TRUE(reopened->contains(QStringLiteral("parent") + QString::number(index))) << index;
        EXPECT_TRUE(suite->contains(QStringLiteral("child") + QString::number(index))) << index;
    }
}

// A full disk fails the write: the file keeps what it held, rather than becoming an empty file
// that the next reader takes for a corrupt one and sets aside, values and all.
TEST_F(UserDefaultsTest, AWriteTheDiskHasNoRoomForKeepsTheFile) {
    openSuite()->setObject(QStringLiteral("onboardingCompleted"), true);
    ASSERT_EQ(TestSupport::runChild(QStringLiteral("write-past-a-full-disk")), 0);
    auto reopened = openSuite();
    EXPECT_EQ(reopened->object(QStringLiteral("onboardingCompleted")), QVariant(true));
    EXPECT_TRUE(corruptCopies().isEmpty()) << corruptCopies().join(u' ').toStdString();
}

}  // namespace
