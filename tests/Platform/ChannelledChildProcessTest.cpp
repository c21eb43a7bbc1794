// A child of the program with a channel to it: let go, a child that listens ends on its own and one
// that does not is stopped once the grace has passed; a program that does not start gives nothing.
#include "Platform/Processes/ChannelledChildProcess.h"
#include "Platform/Processes/ChildLineChannel.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/ChildProcess.h"
#include "support/TimeBudget.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <signal.h>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

// Child: ends when the channel closes, as the program's windows do.
const bool registeredListening = TestSupport::registerChildMode("child-listens", [](const QStringList &) {
    std::unique_ptr<ChildLineChannel> channel = ChildLineChannel::inheritedChildEnd();
    if (!channel)
        return 3;
    channel->setClosedHandler([] { QCoreApplication::exit(0); });
    return QCoreApplication::exec();
});

// Child: hung, it never hears the channel close.
const bool registeredHung = TestSupport::registerChildMode("child-hangs", [](const QStringList &) {
    std::unique_ptr<ChildLineChannel> channel = ChildLineChannel::inheritedChildEnd();
    return channel ? QCoreApplication::exec() : 3;
});

class ChannelledChild : public ::testing::Test {
protected:
    static std::unique_ptr<ChannelledChildProcess> start(const char *mode) {
        return ChannelledChildProcess::start(QCoreApplication::applicationFilePath(),
                                             {QStringLiteral("--child"), QString::fromLatin1(mode)}, "test");
    }
    static bool runs(qint64 pid) { return ::kill(pid_t(pid), 0) == 0; }
    static bool ends(qint64 pid) {
        return TestSupport::waitUntil([&] { return !runs(pid); },
                                      std::chrono::milliseconds(TestSupport::timeBudget(10000)));
    }

    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
};

TEST_F(ChannelledChild, LetGoAChildThatListensEndsOnItsOwnAndAHungOneIsStoppedAfterTheGrace) {
    std::unique_ptr<ChannelledChildProcess> listening = start("child-listens");
    std::unique_ptr<ChannelledChildProcess> hung = start("child-hangs");
    ASSERT_TRUE(listening && hung);
    int endings = 0;
    QObject::connect(listening.get(), &ChannelledChildProcess::ended, [&] { ++endings; });
    const qint64 listeningPid = listening->processId();
    const qint64 hungPid = hung->processId();
    ASSERT_GT(listeningPid, 0);
    ASSERT_GT(hungPid, 0);

    listening.reset();
    hung.reset();
    EXPECT_TRUE(ends(listeningPid)) << "a child that heard the channel close still runs";
    EXPECT_EQ(endings, 0) << "a child let go reported its end";
    clock->advance(ChannelledChildProcess::endGrace - 1s);
    EXPECT_TRUE(runs(hungPid)) << "stopped before the grace was over";
    clock->advance(1s);
    EXPECT_TRUE(ends(hungPid)) << "a hung child outlived the grace";
    // Failed, it would hold the test's output open.
    if (runs(hungPid))
        ::kill(pid_t(hungPid), SIGKILL);
}

TEST_F(ChannelledChild, AnEndReachesTheOwnerAlsoOfAProgramThatDoesNotStart) {
    std::unique_ptr<ChannelledChildProcess> child = start("child-listens");
    ASSERT_TRUE(child);
    int endings = 0;
    QObject::connect(child.get(), &ChannelledChildProcess::ended, [&] { ++endings; });
    child->channel().close();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return endings == 1; },
                                       std::chrono::milliseconds(TestSupport::timeBudget(10000))));
    EXPECT_EQ(child->processId(), 0);

    // The start is not waited for: a program that does not start ends as one that ran would.
    std::unique_ptr<ChannelledChildProcess> missing =
        ChannelledChildProcess::start(QStringLiteral("/nonexistent/program"), {}, "test");
    ASSERT_TRUE(missing);
    int missingEndings = 0;
    QObject::connect(missing.get(), &ChannelledChildProcess::ended, [&] { ++missingEndings; });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return missingEndings == 1; },
                                       std::chrono::milliseconds(TestSupport::timeBudget(10000))));
    EXPECT_EQ(missing->processId(), 0);
}

}  // namespace
