#include "Orthova_for_Desktop/LogStorage/LogExport.h"
#include "Orthova_for_Desktop/LogStorage/LogStorage.h"
#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Logging/RotatingFileSink.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/QStringPrinting.h"
#include "support/RunTask.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

using namespace Orthova;
using namespace Platform;
using namespace std::chrono_literals;
using TestSupport::runToCompletion;

namespace {

// 2026-12-17 08:30:00 UTC
const std::chrono::system_clock::time_point exportTime = std::chrono::sys_days{2026y / 12 / 17} + 8h + 30min;

qint64 secondsBeforeExport(qint64 seconds, qint64 milliseconds = 0) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(exportTime.time_since_epoch()).count() -
           seconds * 1000 + milliseconds;
}

QByteArray jsonLine(qint64 timeMs, LogLevel level, const QString &subsystem, const QString &category,
                    const QString &message, qint64 pid = QCoreApplication::applicationPid()) {
    return RotatingFileSink::jsonLine({.timeMs = timeMs,
                                       .level = level,
                                       .subsystem = subsystem,
                                       .category = category,
                                       .pid = pid,
                                       .message = message,
                                       .revealedMessage = message});
}

class LogExport : public testing::Test {
protected:
    void write(const QString &name, const QByteArray &contents) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(contents), contents.size());
    }
    QString exported() { return runToCompletion(LogStorage(folder.path(), QStringLiteral("orthova")).getLogs()); }

    QTemporaryDir folder;
    const QString own = appBundleIdentifier();
    const std::shared_ptr<VirtualTaskClock> clock = [] {
        auto clock = std::make_shared<VirtualTaskClock>();
        clock->setWallNow(exportTime);
        return clock;
    }();
    const ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
};

TEST_F(LogExport, ExportsThisProcesssLastDayOldestFirstWithTheMarksOfItsLevels) {
    const qint64 otherPid = QCoreApplication::applicationPid() + 1;
    // The rotated file: older lines, a line of another run, a corrupt line.
    write(QStringLiteral("orthova.1.log"),
          jsonLine(secondsBeforeExport(86401), LogLevel::Error, own, "Tracker", "a day and a second ago") +
              jsonLine(secondsBeforeExport(86399, 5), LogLevel::Debug, own, "Settings", "almost a day ago") +
              jsonLine(secondsBeforeExport(7000), LogLevel::Fault, own, "AppDelegate", "another run", otherPid) +
              "{\"time\": \"2026-12-17T06:00:00.000Z\", \"level\":\n" +
              jsonLine(secondsBeforeExport(6000), LogLevel::Info, own, "Tracker", "🔍 tracked <private>"));
    // The current file: every level, other subsystems, a message of two lines, a line being written.
    write(QStringLiteral("orthova.log"),
          jsonLine(secondsBeforeExport(3000), LogLevel::Notice, own, "AppDelegate", "🚀 launched") +
              jsonLine(secondsBeforeExport(2000), LogLevel::Info, "TNNetworking", "HTTPNetworking", "request sent") +
              jsonLine(secondsBeforeExport(1500), LogLevel::Error, "JSRuntime", "Console", "script failed") +
              jsonLine(secondsBeforeExport(1000), LogLevel::Error, own, "Checker", "❌ first line\n\tsecond line") +
              jsonLine(secondsBeforeExport(500), LogLevel::Fault, "Configuration", "ServiceAddress", "no address") +
              R"({"time":"2026-12-17T08:29:59.000Z","level":"verbose","subsystem":")" + own.toUtf8() +
              R"(","category":"Odd","pid":)" + QByteArray::number(QCoreApplication::applicationPid()) +
              R"(,"message":"unknown level"})" + "\n" + "[1, 2]\n" +
              jsonLine(secondsBeforeExport(1), LogLevel::Info, own, "Tracker", "half written").chopped(10));

    const QString expected =
        QStringList{
            "· 2026-12-16 08:30:01.005Z " + own + " [Settings] almost a day ago",
            "• 2026-12-17 06:50:00.000Z " + own + " [Tracker] 🔍 tracked <private>",
            "⌾ 2026-12-17 07:40:00.000Z " + own + " [AppDelegate] 🚀 launched",
            "⚠️ 2026-12-17 08:05:00.000Z JSRuntime [Console] script failed",
            "⚠️ 2026-12-17 08:13:20.000Z " + own + " [Checker] ❌ first line\n\tsecond line",
            "💥 2026-12-17 08:21:40.000Z Configuration [ServiceAddress] no address",
            "❔ 2026-12-17 08:29:59.000Z " + own + " [Odd] unknown level",
        }
            .join(u'\n');
    EXPECT_EQ(exported(), expected);
}

TEST_F(LogExport, FailuresAndEmptyDaysAreTheExportsText) {
    EXPECT_EQ(exported(), "Could not retrieve Log Store");

    // Present but holding nothing of this process's last day.
    write(QStringLiteral("orthova.2.log"), jsonLine(secondsBeforeExport(86401), LogLevel::Fault, own, "Old", "old"));
    write(QStringLiteral("orthova.log"),
          jsonLine(secondsBeforeExport(10), LogLevel::Info, "TNNetworking", "Cache", "theirs") +
              jsonLine(secondsBeforeExport(10), LogLevel::Fault, own, "Other", "other run", 1));
    EXPECT_EQ(exported(), "");

    // A file that opens but cannot be read: the start of this process's memory is unmapped.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), folder.filePath(QStringLiteral("orthova.1.log"))));
    EXPECT_EQ(exported(), "Could not retrieve Log Entries");
}

TEST_F(LogExport, PrivateArgumentsOfTheProgramsLogStayHidden) {
    // The export reads what the program's own file sink wrote, stamped with real time.
    clock->setWallNow(TaskClock::makeStandIn()->wallNow());
    const auto sink = std::make_shared<RotatingFileSink>(folder.path(), QStringLiteral("orthova"));
    Logging::addSink(sink);
    appLogger(u"AccountController").info("🔑 %s > signed in as %s", "login(user:)", "alice@example.com");
    Logging::removeSink(sink);

    const QString text = exported();
    EXPECT_TRUE(text.endsWith(" [AccountController] 🔑 <private> > signed in as <private>")) << text.toStdString();
    EXPECT_FALSE(text.contains("alice"));
}

TEST(LogLevelMarks, NumbersAndMarksOfEveryLevelName) {
    const struct {
        const char *name;
        int number;
        const char *mark;
    } cases[] = {{"debug", 1, "·"}, {"info", 2, "•"},  {"notice", 3, "⌾"}, {"error", 4, "⚠️"},
                 {"fault", 5, "💥"}, {"Error", 0, "❔"}, {"", 0, "❔"}};
    for (const auto &[name, number, mark] : cases) {
        EXPECT_EQ(logLevelNumber(QString::fromUtf8(name)), number) << name;
        EXPECT_EQ(logLevelMark(logLevelNumber(QString::fromUtf8(name))), QString::fromUtf8(mark)) << name;
    }
    EXPECT_EQ(logLevelMark(6), "❔");
}

class LogSave : public testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("Orthova Logs.log")); }
    QByteArray savedBytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // A dialog that answers the chosen path and keeps what it was asked.
    LogStorage::SaveSheet choosing(std::optional<QString> answer) {
        return [this, answer](const LogStorage::SaveSheetOptions &options) {
            asked.push_back(options);
            return answer;
        };
    }

    QTemporaryDir folder;
    std::vector<LogStorage::SaveSheetOptions> asked;
    std::shared_ptr<InMemoryCrashReporter> reporter = std::make_shared<InMemoryCrashReporter>();
    ScopedService<CrashReporter> installReporter{CrashReporter::slot(), reporter};
};

TEST_F(LogSave, ReplacesAnExistingFileWithTheTextInUtf8) {
    QFile old(path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older and much longer export that must not survive");
    old.close();

    LogStorage(folder.path(), "orthova", choosing(path())).showSaveSheet(QStringLiteral("⚠️ one\n· two"));

    EXPECT_EQ(savedBytes(), QStringLiteral("⚠️ one\n· two").toUtf8());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, LocalizedText::SettingsTabGeneralButtonTitleExportLogs());
    EXPECT_EQ(asked[0].proposedName, "Orthova Logs.log");
    EXPECT_EQ(asked[0].nameFilters, QStringList{"Log files (*.log)"});
    EXPECT_TRUE(asked[0].showsExtension);
    EXPECT_TRUE(asked[0].canCreateFolders);
    EXPECT_TRUE(reporter->captures().empty());
}

TEST_F(LogSave, AFailedWriteKeepsTheOldFileAndIsReported) {
    QFile old(path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("yesterday's export");
    old.close();
    // The disk fills up half way through the text.
    const auto fillsUp = [](QIODevice &file, const QByteArray &bytes) -> Result<void> {
        file.write(bytes.left(bytes.size() / 2));
        return Failure(QStringLiteral("No space left on device"));
    };

    LogStorage(folder.path(), "orthova", choosing(path()), fillsUp).showSaveSheet(QStringLiteral("today's export"));

    EXPECT_EQ(savedBytes(), "yesterday's export");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Orthova Logs.log"});
    const auto captures = reporter->captures();
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0].text, "Could not write \"" + path() + "\": No space left on device");
    const CrashReportContext error = captures[0].scope.contexts().value("Error");
    EXPECT_EQ(error.value("Summary"), "Write to file failed");
    EXPECT_TRUE(error.value("Location").endsWith(" showSaveSheet(content:)"));
}

TEST_F(LogSave, CancellingWritesNothing) {
    bool wrote = false;
    const auto recording = [&wrote](QIODevice &, const QByteArray &) -> Result<void> {
        wrote = true;
        return {};
    };
    LogStorage(folder.path(), "orthova", choosing(std::nullopt), recording).showSaveSheet(QStringLiteral("text"));

    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(wrote);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(reporter->captures().empty());
}

}  // namespace
