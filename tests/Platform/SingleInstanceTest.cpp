#include "Platform/Application/SingleInstance.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Platform;

namespace {

const QString instanceName = QStringLiteral("orthova-test");

SingleInstance::Options optionsIn(const QString &folder) {
    SingleInstance::Options options;
    options.name = instanceName;
    options.folder = folder;
    options.timeoutMs = 3000;
    return options;
}

// Child: becomes primary, says so on standard output, then reports each message it receives.
const bool registeredPrimary = TestSupport::registerChildMode("primary", [](const QStringList &arguments) {
    SingleInstance instance(optionsIn(arguments.value(0)));
    if (instance.start() != SingleInstance::Role::primary)
        return 3;
    QObject::connect(&instance, &SingleInstance::messageReceived, [](const InstanceMessage &) {
        std::printf("reopen\n");
        std::fflush(stdout);
    });
    std::printf("primary\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
});

// Child: a later start, which must find a primary and forward a reopen to it.
const bool registeredSecondary = TestSupport::registerChildMode("secondary", [](const QStringList &arguments) {
    SingleInstance instance(optionsIn(arguments.value(0)));
    if (instance.start() != SingleInstance::Role::secondary)
        return 4;
    return instance.send({InstanceMessage::Kind::reopen}) ? 0 : 1;
});

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override {
        for (auto &child : children) {
            child->kill();
            child->waitForFinished();
        }
    }

    std::unique_ptr<QProcess> &startChild(const QString &mode) {
        auto child = std::make_unique<QProcess>();
        child->setProcessChannelMode(QProcess::SeparateChannels);
        child->setReadChannel(QProcess::StandardOutput);
        child->start(QCoreApplication::applicationFilePath(), {"--child", mode, folder.path()});
        children.push_back(std::move(child));
        return children.back();
    }

    // Spins the event loop (so an in-process primary can answer) until the child ends.
    static int exitCodeOf(QProcess &child) {
        EXPECT_TRUE(
            TestSupport::waitUntil([&] { return child.state() == QProcess::NotRunning; }, std::chrono::seconds(10)));
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    }

    static bool waitForLine(QProcess &child, const QByteArray &line) {
        return TestSupport::waitForOutputLine(child, line);
    }

    // Every line logged during the test, private arguments shown.
    QString joinedLog() const { return log.lines().join('\n'); }

    QTemporaryDir folder;
    LogCapture log;
    std::vector<std::unique_ptr<QProcess>> children;
};

TEST_F(SingleInstanceTest, SecondStartForwardsReopenAndExitsZero) {
    QProcess &primary = *startChild("primary");
    ASSERT_TRUE(waitForLine(primary, "primary"));

    EXPECT_EQ(TestSupport::runChild("secondary", {folder.path()}), 0);
    EXPECT_TRUE(waitForLine(primary, "reopen"));
}

TEST_F(SingleInstanceTest, StartAfterKilledPrimaryBecomesPrimaryAndListens) {
    QProcess &crashed = *startChild("primary");
    ASSERT_TRUE(waitForLine(crashed, "primary"));
    crashed.kill();  // SIGKILL: the lock file and the socket file stay behind
    ASSERT_TRUE(crashed.waitForFinished());

    SingleInstance instance(optionsIn(folder.path()));
    ASSERT_EQ(instance.start(), SingleInstance::Role::primary);
    QSignalSpy received(&instance, &SingleInstance::messageReceived);
    EXPECT_EQ(exitCodeOf(*startChild("secondary")), 0);
    EXPECT_EQ(received.count(), 1);
}

TEST_F(SingleInstanceTest, OneFolderHasOnePrimary) {
    SingleInstance first(optionsIn(folder.path()));
    SingleInstance second(optionsIn(folder.path()));
    EXPECT_EQ(first.start(), SingleInstance::Role::primary);
    EXPECT_EQ(second.start(), SingleInstance::Role::secondary);
}

TEST_F(SingleInstanceTest, SecondaryThatReachesNoPrimaryFails) {
    // A live process holds the lock but never listens.
    QLockFile held(folder.filePath(instanceName + ".lock"));
    ASSERT_TRUE(held.tryLock(0));
    SingleInstance::Options options = optionsIn(folder.path());
    options.timeoutMs = 300;
    SingleInstance lonely(options);
    ASSERT_EQ(lonely.start(), SingleInstance::Role::secondary);
    EXPECT_FALSE(lonely.send({InstanceMessage::Kind::reopen}));
    EXPECT_TRUE(joinedLog().contains("no running instance answers"));
}

TEST_F(SingleInstanceTest, PeerOfAnotherUserIsRefused) {
    SingleInstance::Options options = optionsIn(folder.path());
    options.acceptedUid = geteuid() + 1;
    SingleInstance instance(options);
    ASSERT_EQ(instance.start(), SingleInstance::Role::primary);
    QSignalSpy received(&instance, &SingleInstance::messageReceived);

    EXPECT_NE(exitCodeOf(*startChild("secondary")), 0);
    EXPECT_EQ(received.count(), 0);
    EXPECT_TRUE(joinedLog().contains("refused a peer of another user"));
}

QByteArray frame(const QByteArray &body, quint32 declaredLength) {
    QByteArray header(sizeof(quint32), Qt::Uninitialized);
    qToBigEndian(declaredLength, header.data());
    return header + body;
}

struct BadFrame {
    const char *name;
    QByteArray bytes;
    const char *logged;
};

void PrintTo(const BadFrame &badFrame, std::ostream *out) { *out << badFrame.name; }

class SingleInstanceBadFrame : public SingleInstanceTest, public testing::WithParamInterface<BadFrame> {};

TEST_P(SingleInstanceBadFrame, IsDroppedWithALogLine) {
    SingleInstance instance(optionsIn(folder.path()));
    ASSERT_EQ(instance.start(), SingleInstance::Role::primary);
    QSignalSpy received(&instance, &SingleInstance::messageReceived);

    QLocalSocket peer;
    peer.connectToServer(folder.filePath(instanceName + ".socket"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return peer.state() == QLocalSocket::ConnectedState; }));
    peer.write(GetParam().bytes);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return peer.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(received.count(), 0);
    EXPECT_TRUE(joinedLog().contains(GetParam().logged)) << joinedLog().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, SingleInstanceBadFrame,
                         testing::Values(BadFrame{"oversize", frame("{}", InstanceMessage::maximumBodySize + 1),
                                                  "refused a message of 65537 bytes"},
                                         BadFrame{"unknownKind", frame(R"({"kind":"format-disk"})", 22),
                                                  "unknown kind \"format-disk\""},
                                         BadFrame{"notJson", frame("reopen", 6), "not a JSON object"}),
                         [](const testing::TestParamInfo<BadFrame> &info) { return info.param.name; });

TEST_F(SingleInstanceTest, APeerThatNeverFinishesItsMessageIsDroppedOnTheTaskClock) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installed(TaskClock::slot(), clock);
    SingleInstance::Options options = optionsIn(folder.path());
    options.timeoutMs = 600000;  // far beyond the test's real time
    SingleInstance instance(options);
    ASSERT_EQ(instance.start(), SingleInstance::Role::primary);

    QLocalSocket peer;
    peer.connectToServer(folder.filePath(instanceName + ".socket"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return peer.state() == QLocalSocket::ConnectedState; }));
    peer.write(frame("{", 20));
    // Each round gives the primary the time-out once it has taken the connection.
    EXPECT_TRUE(TestSupport::waitUntil([&] {
        clock->advance(std::chrono::milliseconds(options.timeoutMs));
        return peer.state() == QLocalSocket::UnconnectedState;
    }));
}

TEST(InstanceMessage, RoundTripsThroughItsFrame) {
    const QByteArray encoded = InstanceMessage{InstanceMessage::Kind::reopen}.encoded();
    EXPECT_EQ(qFromBigEndian<quint32>(encoded.constData()), quint32(encoded.size() - 4));
    EXPECT_EQ(InstanceMessage::decode(encoded.mid(4)), InstanceMessage{InstanceMessage::Kind::reopen});
    for (const InstanceMessage &message :
         {InstanceMessage{InstanceMessage::Kind::open, {"orthova://settings", "file:///tmp/a%20b.txt"}},
          InstanceMessage{InstanceMessage::Kind::open, {}}, InstanceMessage{InstanceMessage::Kind::service}})
        EXPECT_EQ(InstanceMessage::decode(message.encoded().mid(4)), message);
}

TEST(InstanceMessage, AnOpenMessageNeedsAListOfTexts) {
    for (const char *body :
         {R"({"kind":"open"})", R"({"kind":"open","urls":"orthova://x"})", R"({"kind":"open","urls":["a",1]})"})
        EXPECT_FALSE(InstanceMessage::decode(body)) << body;
}

}  // namespace
