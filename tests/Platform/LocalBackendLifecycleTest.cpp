// The user's own LocalBackend from start to stop: the built local-backend started, found by a
// second program, started again after a crash, given up after the last restart, and the shipped
// program's own, which ends with it.
#include "Platform/LocalBackendAccess/LocalBackendLifecycle.h"
#include "Platform/Network/URLError.h"
#include "Platform/Network/URLSession.h"
#include "Platform/Processes/DetachedProcess.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"
#include "support/TemporaryXdgHome.h"
#include "support/TestFiles.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

using Phase = LocalBackendAccess::Phase;

// The status of a GET to url through a URL session of the program, with the access that is
// installed then; a request that got no answer reads as its URL error's code.
int statusOf(const QUrl &url, std::chrono::milliseconds timeout = 30s) {
    URLRequest request(url);
    request.timeoutInterval = timeout;
    URLSession session;
    try {
        const URLSession::Result result = TestSupport::runToCompletion(session.data(request));
        return std::dynamic_pointer_cast<const HTTPURLResponse>(result.response)->statusCode();
    } catch (const URLError &error) {
        return error.code();
    }
}

// The parent of a running process, from /proc.
qint64 parentOf(qint64 processId) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // "pid (name) state ppid ...": the name may hold spaces, so count from its closing bracket.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() : 0;
}

// A private runtime, data and configuration folder, as a user of their own has them; the
// LocalBackend checks spelling only.
class LocalBackendLifecycleTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(config.filePath(QStringLiteral("Orthova"))));
        QFile file(config.filePath(QStringLiteral("Orthova/local-backend.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"grammar": {"enabled": false}})");
    }

    LocalBackendLifecycle::Options options(QString program = QStringLiteral(LOCAL_BACKEND_PROGRAM)) const {
        LocalBackendLifecycle::Options options;
        options.program = std::move(program);
        options.folder = folder;
        return options;
    }

    // start(), then the turns of the event loop until the access no longer reads starting.
    static void startAndSettle(LocalBackendLifecycle &lifecycle) {
        lifecycle.start();
        TestSupport::waitFor([&] { return lifecycle.access()->state.value().phase != Phase::starting; }, 60000);
    }

    static QUrl health(const LocalBackendLifecycle &lifecycle) {
        return lifecycle.access()->origin().resolved(QUrl(QStringLiteral("/v2/health")));
    }

    TemporaryXdgHome runtime{"XDG_RUNTIME_DIR"};
    TemporaryXdgHome data{"XDG_DATA_HOME"};
    TemporaryXdgHome config{"XDG_CONFIG_HOME"};
    const QString folder = LocalBackendRecord::defaultFolder();
};

// The start waits for nothing: the access reads starting until the child listens, and warm once
// it says its checks are complete.
TEST_F(LocalBackendLifecycleTest, StartsItsOwnWithoutWaitingKeepsItsRecordPrivateAndStopsIt) {
    const LogCapture log;
    LocalBackendLifecycle lifecycle(options());
    lifecycle.start();
    EXPECT_EQ(lifecycle.access()->state.value().phase, Phase::starting);
    EXPECT_FALSE(lifecycle.access()->warm.value());
    EXPECT_FALSE(lifecycle.childProcessId());
    ASSERT_TRUE(
        TestSupport::waitFor([&] { return lifecycle.access()->state.value().phase != Phase::starting; }, 60000));
    ASSERT_EQ(lifecycle.access()->state.value().phase, Phase::ready)
        << lifecycle.access()->state.value().problem.toStdString();
    EXPECT_TRUE(TestSupport::waitFor([&] { return lifecycle.access()->warm.value(); }, 60000));
    const std::optional<LocalBackendRecord> record = LocalBackendRecord::read(folder);
    ASSERT_TRUE(record);
    ASSERT_TRUE(lifecycle.childProcessId());
    EXPECT_EQ(record->processId, *lifecycle.childProcessId());
    EXPECT_EQ(lifecycle.access()->origin(), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(record->port)));
    EXPECT_EQ(TestSupport::permissionBits(folder), 0700);
    EXPECT_EQ(TestSupport::permissionBits(QDir(folder).filePath(QStringLiteral("local-backend.json"))), 0600);

    // The program's clients carry the secret; without it the server answers 401.
    EXPECT_EQ(statusOf(health(lifecycle)), 401);
    {
        const ScopedService<LocalBackendAccess> access(LocalBackendAccess::slot(), lifecycle.access());
        EXPECT_EQ(statusOf(health(lifecycle)), 200);
    }

    lifecycle.stop();
    EXPECT_TRUE(hasProcessEnded(record->processId));
    EXPECT_FALSE(LocalBackendRecord::read(folder));
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(QString::fromLatin1(record->secret))) << line.toStdString();
}

TEST_F(LocalBackendLifecycleTest, ASecondProgramUsesTheRunningOneAndCarriesOnWhenItsProgramEnds) {
    LocalBackendLifecycle first(options());
    startAndSettle(first);
    LocalBackendLifecycle second(options());
    second.start();
    // Found running: ready and warm at once.
    EXPECT_TRUE(second.access()->warm.value());
    ASSERT_EQ(second.access()->state.value().phase, Phase::ready);
    EXPECT_FALSE(second.childProcessId());
    EXPECT_EQ(second.access()->origin(), first.access()->origin());
    const ScopedService<LocalBackendAccess> access(LocalBackendAccess::slot(), second.access());
    EXPECT_EQ(statusOf(health(second)), 200);

    first.stop();
    ASSERT_TRUE(TestSupport::waitFor([&] { return second.childProcessId().has_value(); }, 60000));
    EXPECT_EQ(second.access()->origin(), first.access()->origin());
    EXPECT_EQ(statusOf(health(second)), 200);
    EXPECT_EQ(LocalBackendRecord::read(folder)->processId, *second.childProcessId());
}

TEST_F(LocalBackendLifecycleTest, ReplacesAStaleRecordAndNeverSendsTheSecretToAServerThatCannotProveIt) {
    TestSupport::ScriptedServer impostor;
    impostor.script("/local-backend/identity", {{200, {}, "a proof of nothing"}});
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedProcess = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());

    struct Case {
        const char *why;
        qint64 processId;
        int port;
    };
    for (const Case &stale :
         {Case{"its process has ended", endedProcess, 1},
          Case{"nothing there proves the secret", QCoreApplication::applicationPid(), impostor.baseURL().port()}}) {
        SCOPED_TRACE(stale.why);
        const LocalBackendRecord record{stale.processId, stale.port, "the record's secret"};
        ASSERT_TRUE(record.write(folder));
        const LogCapture log;
        LocalBackendLifecycle lifecycle(options());
        startAndSettle(lifecycle);
        ASSERT_EQ(lifecycle.access()->state.value().phase, Phase::ready);
        ASSERT_TRUE(lifecycle.childProcessId());
        EXPECT_EQ(LocalBackendRecord::read(folder)->processId, *lifecycle.childProcessId());
        EXPECT_NE(lifecycle.access()->origin().port(), stale.port);
        EXPECT_TRUE(log.lines().filter(QString::fromLatin1(stale.why)).size() == 1)
            << log.lines().join('\n').toStdString();
    }
    ASSERT_EQ(impostor.count("/local-backend/identity"), 1);
    for (const auto &request : impostor.requests())
        EXPECT_FALSE(request.header("Orthova-Backend-Key"));
}

TEST_F(LocalBackendLifecycleTest, StartsAgainOnTheSamePortAfterACrashAndGivesUpAfterTheLastRestart) {
    LocalBackendLifecycle::Options limited = options();
    limited.restartLimit = 2;
    LocalBackendLifecycle lifecycle(limited);
    startAndSettle(lifecycle);
    const ScopedService<LocalBackendAccess> access(LocalBackendAccess::slot(), lifecycle.access());
    const LocalBackendRecord first = *LocalBackendRecord::read(folder);
    const LogCapture log({.category = QStringLiteral("LocalBackendLifecycle")});

    for (int restart = 1; restart <= 2; ++restart) {
        const qint64 crashed = *lifecycle.childProcessId();
        ASSERT_EQ(::kill(pid_t(crashed), SIGKILL), 0);
        ASSERT_TRUE(
            TestSupport::waitFor([&] { return lifecycle.childProcessId().value_or(crashed) != crashed; }, 60000));
        const std::optional<LocalBackendRecord> now = LocalBackendRecord::read(folder);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->port, first.port);
        EXPECT_EQ(now->secret, first.secret);
        EXPECT_EQ(statusOf(health(lifecycle)), 200);
        EXPECT_EQ(log.lines().filter(QStringLiteral("restart %1 of 2").arg(restart)).size(), 1)
            << log.lines().join('\n').toStdString();
    }

    ASSERT_EQ(::kill(pid_t(*lifecycle.childProcessId()), SIGKILL), 0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return lifecycle.access()->state.value().phase == Phase::failed; }, 60000));
    const QString problem = lifecycle.access()->state.value().problem;
    EXPECT_TRUE(problem.startsWith(QStringLiteral("LocalBackend does not answer after 2 restarts: ")))
        << problem.toStdString();
    ASSERT_FALSE(log.records().isEmpty());
    EXPECT_EQ(log.records().back().level, LogLevel::Error);
    EXPECT_EQ(log.lines().back(), problem);
    // Nothing is sent while it does not answer: the request waits its time and ends unanswered.
    EXPECT_EQ(statusOf(health(lifecycle), 200ms), URLError::timedOut);
    lifecycle.stop();
    EXPECT_FALSE(LocalBackendRecord::read(folder));
}

// A replacement that does not answer (held stopped) keeps nobody waiting: the main loop goes on,
// the access reads starting, and once its time is up the next restart serves.
TEST_F(LocalBackendLifecycleTest, ARestartThatHangsBlocksNothingAndTheNextOneServes) {
    QTemporaryDir scripts;
    const QString hold = scripts.filePath(QStringLiteral("hold"));
    const QString program = scripts.filePath(QStringLiteral("local-backend"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n[ -e '" + QFile::encodeName(hold) + "' ] && rm '" + QFile::encodeName(hold) +
                     "' && kill -STOP $$\nexec '" LOCAL_BACKEND_PROGRAM "' \"$@\"\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    LocalBackendLifecycle::Options held = options(program);
    held.readyTimeout = 1s;
    LocalBackendLifecycle lifecycle(held);
    startAndSettle(lifecycle);
    ASSERT_EQ(lifecycle.access()->state.value().phase, Phase::ready);
    const ScopedService<LocalBackendAccess> access(LocalBackendAccess::slot(), lifecycle.access());
    const LogCapture log({.category = QStringLiteral("LocalBackendLifecycle")});

    {
        QFile mark(hold);
        ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    }
    const qint64 crashed = *lifecycle.childProcessId();
    ASSERT_EQ(::kill(pid_t(crashed), SIGKILL), 0);
    // Turns of the main loop go on while the replacement stands still.
    int turns = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++turns; });
    beat.start(10);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !QFile::exists(hold); }, 30000)) << "the replacement never ran";
    const int before = turns;
    ASSERT_TRUE(TestSupport::waitFor([&] { return turns > before + 3; }, 30000));
    EXPECT_EQ(lifecycle.access()->state.value().phase, Phase::starting);
    EXPECT_FALSE(lifecycle.childProcessId());

    ASSERT_TRUE(TestSupport::waitFor([&] { return lifecycle.access()->state.value().phase == Phase::ready; }, 60000))
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(log.lines().filter(QStringLiteral("it did not answer within 1 s; restart 2 of 3")).size(), 1)
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(statusOf(health(lifecycle)), 200);
}

// The record's lock has one holder at a time; a restart that finds it taken (another program's
// LocalBackend starting) keeps the main loop going and serves once it is let go.
TEST_F(LocalBackendLifecycleTest, ARestartWaitsForTheRecordsLockWithoutBlocking) {
    LocalBackendLifecycle lifecycle(options());
    startAndSettle(lifecycle);
    const ScopedService<LocalBackendAccess> access(LocalBackendAccess::slot(), lifecycle.access());
    std::unique_ptr<LocalBackendRecordLock> held = LocalBackendRecordLock::take(folder);
    ASSERT_TRUE(held);
    EXPECT_FALSE(LocalBackendRecordLock::take(folder));

    ASSERT_EQ(::kill(pid_t(*lifecycle.childProcessId()), SIGKILL), 0);
    ASSERT_TRUE(
        TestSupport::waitFor([&] { return lifecycle.access()->state.value().phase == Phase::starting; }, 30000));
    int turns = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++turns; });
    beat.start(10);
    ASSERT_TRUE(TestSupport::waitFor([&] { return turns > 5; }, 30000));
    EXPECT_EQ(lifecycle.access()->state.value().phase, Phase::starting);
    EXPECT_FALSE(lifecycle.childProcessId());

    held.reset();
    ASSERT_TRUE(TestSupport::waitFor([&] { return lifecycle.access()->state.value().phase == Phase::ready; }, 60000));
    EXPECT_EQ(statusOf(health(lifecycle)), 200);
}

TEST_F(LocalBackendLifecycleTest, OneThatCannotStartSaysWhy) {
    // A bundle's copy whose Resources/LocalBackend lacks what the program reads.
    QTemporaryDir bundle;
    ASSERT_TRUE(QDir().mkpath(bundle.filePath(QStringLiteral("Resources/LocalBackend"))));
    const QString copied = bundle.filePath(QStringLiteral("local-backend"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LOCAL_BACKEND_PROGRAM), copied));

    struct Case {
        QString program;
        const char *reason;
    };
    for (const Case &broken :
         {Case{bundle.filePath(QStringLiteral("absent")), "cannot run"}, Case{copied, "its bundle lacks"}}) {
        SCOPED_TRACE(broken.reason);
        const LogCapture log({.category = QStringLiteral("LocalBackendLifecycle")});
        LocalBackendLifecycle lifecycle(options(broken.program));
        startAndSettle(lifecycle);
        const LocalBackendAccess::State state = lifecycle.access()->state.value();
        EXPECT_EQ(state.phase, Phase::failed);
        EXPECT_TRUE(state.problem.startsWith(QStringLiteral("LocalBackend could not start: ")));
        EXPECT_TRUE(state.problem.contains(QString::fromLatin1(broken.reason))) << state.problem.toStdString();
        EXPECT_EQ(log.lines(), QStringList{state.problem});
        EXPECT_FALSE(LocalBackendRecord::read(folder));
    }
}

// A process that has ended, also one that nobody has reaped yet.
bool hasEnded(qint64 processId) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2).startsWith('Z');
}

// The shipped program as a user runs it without a configured back end, on no desktop: its
// LocalBackend is its child; one a crash left behind is replaced; a quit ends it.
TEST_F(LocalBackendLifecycleTest, TheShippedProgramStartsItsOwnReplacesOneACrashLeftAndStopsItAtQuit) {
    const TemporaryXdgHome cache("XDG_CACHE_HOME");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "ORTHOVA_LOCAL_BACKEND_URL"})
        environment.remove(QString::fromLatin1(name));
    const auto start = [&](QProcess &program) {
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(ORTHOVA_BIN_DIR "/orthova"));
        return program.waitForStarted(10000);
    };
    // The record of the LocalBackend that program started, once it answers.
    const auto servedBy = [&](const QProcess &program) -> std::optional<LocalBackendRecord> {
        std::optional<LocalBackendRecord> record = LocalBackendRecord::read(folder);
        if (!record || hasEnded(record->processId) || parentOf(record->processId) != program.processId())
            return std::nullopt;
        return record;
    };

    QProcess crashing;
    ASSERT_TRUE(start(crashing));
    ASSERT_TRUE(TestSupport::waitFor([&] { return servedBy(crashing).has_value(); }, 60000))
        << crashing.readAll().toStdString();
    const LocalBackendRecord left = *servedBy(crashing);
    ASSERT_EQ(::kill(pid_t(crashing.processId()), SIGKILL), 0);
    ASSERT_TRUE(crashing.waitForFinished(10000));
    // The kernel ends the LocalBackend with its program; the record stays behind.
    EXPECT_TRUE(TestSupport::waitFor([&] { return hasEnded(left.processId); }, 10000));
    EXPECT_EQ(LocalBackendRecord::read(folder)->processId, left.processId);

    QProcess program;
    ASSERT_TRUE(start(program));
    QByteArray output;
    ASSERT_TRUE(TestSupport::waitFor([&] { return servedBy(program).has_value(); }, 60000))
        << program.readAll().toStdString();
    const LocalBackendRecord own = *servedBy(program);
    EXPECT_NE(own.processId, left.processId);
    // The program's own clients carry the secret: its start's requests are answered.
    EXPECT_TRUE(TestSupport::waitFor(
        [&] {
            output += program.readAll();
            return output.contains("GET /webextension/init 200 ");
        },
        60000))
        << output.toStdString();
    EXPECT_TRUE(output.contains("replacing the record of LocalBackend")) << output.toStdString();

    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << (output + program.readAll()).toStdString();
    EXPECT_TRUE(hasEnded(own.processId));
    EXPECT_FALSE(LocalBackendRecord::read(folder));
}

}  // namespace
