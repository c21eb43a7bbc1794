#include "Platform/Application/SingleInstance.h"
#include "Platform/Processes/DetachedProcess.h"
#include "support/ChildProcess.h"
#include "support/RunTask.h"
#include "support/TimeBudget.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Platform;

namespace {

SingleInstance::Options terminateOptionsIn(const QString &folder) {
    SingleInstance::Options options;
    options.name = QStringLiteral("orthova-terminate-test");
    options.folder = folder;
    options.timeoutMs = 3000;
    return options;
}

// Child: a primary that ends when it is asked to.
const bool registeredTerminatePrimary =
    TestSupport::registerChildMode("terminate-primary", [](const QStringList &arguments) {
        SingleInstance instance(terminateOptionsIn(arguments.value(0)));
        if (instance.start() != SingleInstance::Role::primary)
            return 3;
        QObject::connect(&instance, &SingleInstance::messageReceived, [](const InstanceMessage &message) {
            if (message.kind == InstanceMessage::Kind::terminate)
                QCoreApplication::exit(7);
        });
        std::printf("primary\n");
        std::fflush(stdout);
        return QCoreApplication::exec();
    });

// Child: waits for the process named by its argument, then says whether it had ended.
const bool registeredWaiter = TestSupport::registerChildMode("wait-for-pid", [](const QStringList &arguments) {
    std::printf("waiting\n");
    std::fflush(stdout);
    const qint64 pid = arguments.value(0).toLongLong();
    return waitForProcessEnd(pid, std::chrono::seconds(20)) && hasProcessEnded(pid) ? 0 : 1;
});

// Child: runs until its standard input closes.
const bool registeredSleeper = TestSupport::registerChildMode("sleeper", [](const QStringList &) {
    std::getchar();
    return 0;
});

TEST(InstanceTerminate, ReachesThePrimaryWhichAnswersWithItsProcessID) {
    QTemporaryDir folder;
    QProcess primary;
    primary.start(QCoreApplication::applicationFilePath(), {"--child", "terminate-primary", folder.path()});
    ASSERT_TRUE(TestSupport::waitForOutputLine(primary, "primary"));

    SingleInstance instance(terminateOptionsIn(folder.path()));
    EXPECT_EQ(instance.primaryProcessID(), primary.processId());
    EXPECT_EQ(instance.deliver({InstanceMessage::Kind::terminate}), primary.processId());
    ASSERT_TRUE(primary.waitForFinished(TestSupport::timeBudget(10000)));
    EXPECT_EQ(primary.exitCode(), 7);
    EXPECT_EQ(instance.primaryProcessID(), std::nullopt);
}

TEST(WaitForPid, TheWaitingChildGoesOnOnlyAfterTheOtherHasEnded) {
    QProcess sleeper;
    sleeper.start(QCoreApplication::applicationFilePath(), {"--child", "sleeper"});
    ASSERT_TRUE(sleeper.waitForStarted());
    const qint64 sleeperPid = sleeper.processId();
    QProcess waiter;
    waiter.start(QCoreApplication::applicationFilePath(),
                 {"--child", "wait-for-pid", QString::number(sleeper.processId())});
    ASSERT_TRUE(TestSupport::waitForOutputLine(waiter, "waiting"));
    EXPECT_FALSE(hasProcessEnded(sleeper.processId()));
    EXPECT_EQ(waiter.state(), QProcess::Running);

    sleeper.closeWriteChannel();
    ASSERT_TRUE(sleeper.waitForFinished(TestSupport::timeBudget(10000)));
    ASSERT_TRUE(waiter.waitForFinished(TestSupport::timeBudget(10000)));
    EXPECT_EQ(waiter.exitCode(), 0);
    EXPECT_TRUE(hasProcessEnded(sleeperPid));
    // A process that never existed has ended; a limit of nothing still looks once.
    EXPECT_TRUE(waitForProcessEnd(0, std::chrono::milliseconds(0)));
}

}  // namespace
