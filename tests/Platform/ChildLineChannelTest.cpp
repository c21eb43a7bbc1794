// The channel between the program and a child of its own: messages both ways through a real
// child that inherited its end, lines that are no JSON object dropped, a broken peer ending it,
// and a child end refused when it does not lead to the parent.
#include "Platform/Json/Json.h"
#include "Platform/Processes/ChannelledChildProcess.h"
#include "Platform/Processes/ChildLineChannel.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/TimeBudget.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Platform;
using nlohmann::json;

namespace {

// Child: answers each message with {"echo": <message>}; ends when the channel closes.
const bool registeredEcho = TestSupport::registerChildMode("channel-echo", [](const QStringList &) {
    std::unique_ptr<ChildLineChannel> channel = ChildLineChannel::inheritedChildEnd();
    if (!channel)
        return 3;
    channel->setMessageHandler([&channel](const json &message) { channel->send({{"echo", message}}); });
    channel->setClosedHandler([] { QCoreApplication::exit(0); });
    return QCoreApplication::exec();
});

// Child: says whether it was given a usable end.
const bool registeredProbe = TestSupport::registerChildMode(
    "channel-probe", [](const QStringList &) { return ChildLineChannel::inheritedChildEnd() ? 0 : 4; });

TEST(ChildLineChannel, MessagesGoBothWaysWithAChildThatInheritedItsEnd) {
    const std::unique_ptr<ChannelledChildProcess> child =
        ChannelledChildProcess::start(QCoreApplication::applicationFilePath(), {"--child", "channel-echo"}, "echo");
    ASSERT_TRUE(child);
    bool ended = false;
    QObject::connect(child.get(), &ChannelledChildProcess::ended, [&ended] { ended = true; });
    std::vector<json> received;
    child->channel().setMessageHandler([&received](const json &message) { received.push_back(message); });
    // The user's text as it is: lines, quotes and characters beyond ASCII in one message.
    const json text{{"type", "pageRequest"}, {"text", "Zwei\nZeilen \"zitiert\" – ✓"}};
    ASSERT_TRUE(child->channel().send(text));
    ASSERT_TRUE(child->channel().send({{"type", "show"}}));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return received.size() == 2; },
                                       std::chrono::milliseconds(TestSupport::timeBudget(10000))));
    EXPECT_EQ(received[0], json({{"echo", text}}));
    EXPECT_EQ(received[1], json({{"echo", {{"type", "show"}}}}));

    // Closing our end ends the child, which has no one to talk to any more.
    child->channel().close();
    EXPECT_TRUE(
        TestSupport::waitUntil([&] { return ended; }, std::chrono::milliseconds(TestSupport::timeBudget(10000))));
}

TEST(ChildLineChannel, TheChildRefusesAnEndThatIsNoSocketOrNotFromItsParent) {
    // No end at all: the descriptor is not open in the child.
    EXPECT_EQ(TestSupport::runChild(QStringLiteral("channel-probe")), 4);
    // A pipe in its place.
    int pipeEnds[2];
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    QProcess withPipe;
    const int readEnd = pipeEnds[0];
    withPipe.setChildProcessModifier([readEnd] { ChildLineChannel::placeChildEnd(readEnd); });
    withPipe.start(QCoreApplication::applicationFilePath(), {"--child", "channel-probe"});
    ASSERT_TRUE(withPipe.waitForFinished(TestSupport::timeBudget(10000)));
    EXPECT_EQ(withPipe.exitCode(), 4);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    // In this process, a pair this process made: its peer is this process, not its parent. Once
    // the other end is closed, that is a parent that let the child go, and said as such.
    for (const bool otherEndClosed : {false, true}) {
        const LogCapture log({.category = "ChildLineChannel"});
        const std::optional<ChildLineChannel::SocketPair> pair = ChildLineChannel::makeSocketPair();
        ASSERT_TRUE(pair);
        if (otherEndClosed)
            ::close(pair->ownEnd);
        EXPECT_EQ(ChildLineChannel::inheritedChildEnd(pair->childEnd), nullptr);
        const QStringList lines = log.lines();
        EXPECT_EQ(lines.filter(QStringLiteral("let the channel go")).size(), otherEndClosed ? 1 : 0) << otherEndClosed;
        EXPECT_EQ(lines.filter(QStringLiteral("not this process's parent")).size(), otherEndClosed ? 0 : 1)
            << otherEndClosed;
        if (!otherEndClosed)
            ::close(pair->ownEnd);
        ::close(pair->childEnd);
    }
}

class ChildLineChannelPeer : public ::testing::Test {
protected:
    void SetUp() override {
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        channel = ChildLineChannel::parentEnd(ends[0]);
        peer = ends[1];
        channel->setMessageHandler([this](const json &message) { received.push_back(message); });
        channel->setClosedHandler([this] { ++closings; });
    }
    void TearDown() override { ::close(peer); }
    void write(const QByteArray &bytes) const { ASSERT_EQ(::write(peer, bytes.data(), bytes.size()), bytes.size()); }

    std::unique_ptr<ChildLineChannel> channel;
    int peer = -1;
    std::vector<json> received;
    int closings = 0;
};

TEST_F(ChildLineChannelPeer, DropsLinesThatAreNoObjectAndJoinsLinesSplitAcrossWrites) {
    write("not json\n[1,2]\n\"text\"\n{\"type\":");
    write("\"show\"}\n{}\n");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received[0], json({{"type", "show"}}));
    EXPECT_EQ(received[1], json::object());
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(channel->isOpen());
}

TEST_F(ChildLineChannelPeer, ALineWithoutEndPastTheLimitClosesTheChannel) {
    // Written from a worker: the channel reads while the peer writes.
    const QByteArray endless(ChildLineChannel::maximumLineBytes + 1, 'x');
    std::thread writer([this, &endless] {
        qsizetype written = 0;
        while (written < endless.size()) {
            const ssize_t count = ::write(peer, endless.data() + written, size_t(endless.size() - written));
            if (count <= 0)
                return;
            written += count;
        }
    });
    const bool closed = TestSupport::waitUntil([&] { return closings == 1; },
                                               std::chrono::milliseconds(TestSupport::timeBudget(20000)));
    ::shutdown(peer, SHUT_RDWR);
    writer.join();
    ASSERT_TRUE(closed);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(channel->isOpen());
    EXPECT_FALSE(channel->send({{"type", "show"}}));
}

// The child takes its first commands only once it is ready for them.
TEST_F(ChildLineChannelPeer, LinesBeforeAHandlerWaitForIt) {
    channel->setMessageHandler({});
    write("{\"type\":\"show\"}\n");
    // The line is there to be read at once.
    QCoreApplication::processEvents();
    channel->setMessageHandler([this](const json &message) { received.push_back(message); });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], json({{"type", "show"}}));
}

TEST_F(ChildLineChannelPeer, APeerThatEndsIsReportedOnce) {
    write("{\"last\":true}\n");
    ::shutdown(peer, SHUT_RDWR);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return closings == 1; }));
    EXPECT_EQ(received, std::vector<json>{json({{"last", true}})});
    EXPECT_FALSE(channel->isOpen());
}

}  // namespace
