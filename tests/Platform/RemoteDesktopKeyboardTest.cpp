// The desktop portal's remote desktop keyboard: asked for only on demand, granted only by the
// portal's own answers, no keys before that or after the user said no, Control held around the
// key, and its session ended once released.

#include "Platform/Pasteboard/Wayland/RemoteDesktopKeyboard.h"

#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/ChildProcess.h"
#include "support/PrivateBus.h"
#include "support/TemporaryXdgHome.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QProcess>
#include <QThread>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

const QString portalName = QStringLiteral("org.freedesktop.portal.Desktop");

// The portal on a connection of its own, answered on a thread of its own (the keys are blocking
// calls): each request's object path, as the portal makes it, and the keys it was asked for.
class FakePortal final : public QDBusVirtualObject {
public:
    QStringList requests() const {
        const QMutexLocker lock(&m_mutex);
        return m_requests;
    }
    QStringList keys() const {
        const QMutexLocker lock(&m_mutex);
        return m_keys;
    }
    // The options of each request, in order.
    QList<QVariantMap> options() const {
        const QMutexLocker lock(&m_mutex);
        return m_options;
    }
    // The sessions the program closed.
    QStringList closed() const {
        const QMutexLocker lock(&m_mutex);
        return m_closed;
    }
    // The version it tells (none: it does not).
    void setVersion(std::optional<uint> version) {
        const QMutexLocker lock(&m_mutex);
        m_version = version;
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        const QVariantList arguments = message.arguments();
        QDBusMessage reply = message.createReply();
        const QMutexLocker lock(&m_mutex);
        if (message.member() == u"Get") {
            if (!m_version)
                return connection.send(message.createErrorReply(QDBusError::UnknownProperty, QString()));
            reply << QVariant::fromValue(QDBusVariant(*m_version));
        } else if (message.member() == u"Close") {
            m_closed << message.path();
        } else if (message.member() == u"NotifyKeyboardKeysym") {
            m_keys << QStringLiteral("%1 %2").arg(arguments.value(2).toInt(), 0, 16).arg(arguments.value(3).toUInt());
        } else {
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.last());
            QString sender = message.service().mid(1);
            sender.replace(u'.', u'_');
            const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                        .arg(sender, options.value(QStringLiteral("handle_token")).toString());
            m_requests << request;
            m_options << options;
            reply << QVariant::fromValue(QDBusObjectPath(request));
        }
        return connection.send(reply);
    }
    QString introspect(const QString &) const override { return {}; }

private:
    mutable QMutex m_mutex;
    QStringList m_requests;
    QStringList m_keys;
    QStringList m_closed;
    QList<QVariantMap> m_options;
    std::optional<uint> m_version;
};

class RemoteDesktopKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        address = TestSupport::startPrivateBus(daemon);
        ASSERT_FALSE(address.isEmpty()) << "dbus-daemon did not start";
        program = QDBusConnection::connectToBus(address, QStringLiteral("rd-program"));
        portalBus = QDBusConnection::connectToBus(address, QStringLiteral("rd-portal"));
        impostor = QDBusConnection::connectToBus(address, QStringLiteral("rd-impostor"));
        portalThread.start();
        portal.moveToThread(&portalThread);
        // Its sessions live below its own path.
        ASSERT_TRUE(portalBus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                                    QDBusConnection::SubPath));
        ASSERT_TRUE(portalBus.registerService(portalName));
    }
    void TearDown() override {
        for (const QString &name :
             {QStringLiteral("rd-program"), QStringLiteral("rd-portal"), QStringLiteral("rd-impostor")})
            QDBusConnection::disconnectFromBus(name);
        portalThread.quit();
        portalThread.wait();
        TestSupport::stopProcess(daemon);
    }

    // The answer to the request the program made last, sent from that connection.
    void answer(QDBusConnection &from, uint response, const QVariantMap &results) {
        QDBusMessage signal =
            QDBusMessage::createSignal(portal.requests().constLast(), QStringLiteral("org.freedesktop.portal.Request"),
                                       QStringLiteral("Response"));
        signal << response << results;
        from.send(signal);
    }
    // Waits until the program made that many requests.
    bool requested(qsizetype count) {
        return TestSupport::waitFor([&] { return portal.requests().size() == count; });
    }

    const std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    QProcess daemon;
    QString address;
    QThread portalThread;
    FakePortal portal;
    QDBusConnection program{QString()};
    QDBusConnection portalBus{QString()};
    QDBusConnection impostor{QString()};
    const QVariantMap session{
        {QStringLiteral("session_handle"), QStringLiteral("/org/freedesktop/portal/desktop/session/1")}};
    const QVariantMap keyboard{{QStringLiteral("devices"), 1u}};
};

TEST_F(RemoteDesktopKeyboardTest, IsGrantedByThePortalsAnswersOnlyAndHoldsControlAroundTheKey) {
    const auto keys = std::make_unique<RemoteDesktopKeyboard>(program);
    // Nothing is asked before a paste needs the keys.
    QCoreApplication::processEvents();
    EXPECT_TRUE(portal.requests().isEmpty());
    EXPECT_EQ(keys->state(), RemoteDesktopKeyboard::State::idle);
    ASSERT_TRUE(keys->askFor());
    ASSERT_TRUE(requested(1));
    // Another client's yes to every question is not the portal's.
    answer(impostor, 0, session);
    answer(portalBus, 0, session);
    ASSERT_TRUE(requested(2));
    answer(portalBus, 0, {});
    ASSERT_TRUE(requested(3));
    answer(impostor, 0, keyboard);
    // Once the bus answered the impostor, it has passed its signal on.
    impostor.interface()->isServiceRegistered(portalName);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(keys->state(), RemoteDesktopKeyboard::State::asking);
    EXPECT_FALSE(keys->pressWithControl(XKB_KEY_v));
    EXPECT_TRUE(portal.keys().isEmpty());

    answer(portalBus, 0, keyboard);
    ASSERT_TRUE(TestSupport::waitFor([&] { return keys->state() == RemoteDesktopKeyboard::State::granted; }));
    EXPECT_TRUE(keys->pressWithControl(XKB_KEY_v));
    EXPECT_EQ(portal.keys(), (QStringList{"ffe3 1", "76 1", "76 0", "ffe3 0"}));
    EXPECT_FALSE(keys->askFor()) << "granted: nothing to ask";

    // Released, the session outlives the last paste a while (a key meanwhile keeps it), then ends
    // and presses nothing more; the next paste asks again.
    keys->release();
    clock->advance(RemoteDesktopKeyboard::keptFor - std::chrono::seconds(1));
    EXPECT_TRUE(keys->pressWithControl(XKB_KEY_v));
    keys->release();
    clock->advance(RemoteDesktopKeyboard::keptFor - std::chrono::seconds(1));
    EXPECT_TRUE(keys->ready()) << "ended though a key came since the first release";
    clock->advance(std::chrono::seconds(1));
    EXPECT_FALSE(keys->pressWithControl(XKB_KEY_v));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !portal.closed().isEmpty(); }));
    EXPECT_EQ(portal.closed(), QStringList{session.value(QStringLiteral("session_handle")).toString()});
    EXPECT_TRUE(keys->askFor());
    EXPECT_TRUE(requested(4));
}

// The wait of a paste for the user's answer ends with it.
TEST_F(RemoteDesktopKeyboardTest, TheAnswerEndsTheWait) {
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted ? "granted" : "refused");
        const auto keys = std::make_unique<RemoteDesktopKeyboard>(program);
        const qsizetype asked = portal.requests().size();
        ASSERT_TRUE(keys->askFor());
        std::optional<bool> answered;
        auto waiting = [](RemoteDesktopKeyboard *keyboard, std::optional<bool> *into) -> QCoro::Task<void> {
            *into = co_await keyboard->answered();
        }(keys.get(), &answered);
        ASSERT_TRUE(requested(asked + 1));
        answer(portalBus, 0, session);
        ASSERT_TRUE(requested(asked + 2));
        answer(portalBus, 0, {});
        ASSERT_TRUE(requested(asked + 3));
        EXPECT_FALSE(answered);
        answer(portalBus, granted ? 0 : 1, keyboard);
        ASSERT_TRUE(TestSupport::waitFor([&] { return answered.has_value(); }));
        EXPECT_EQ(*answered, granted);
        // Said no, it holds for the run.
        EXPECT_EQ(keys->askFor(), false);
    }
}

TEST_F(RemoteDesktopKeyboardTest, PressesNothingOnceTheUserSaidNo) {
    const auto keys = std::make_unique<RemoteDesktopKeyboard>(program);
    ASSERT_TRUE(keys->askFor());
    ASSERT_TRUE(requested(1));
    answer(portalBus, 0, session);
    ASSERT_TRUE(requested(2));
    answer(portalBus, 0, {});
    ASSERT_TRUE(requested(3));
    answer(portalBus, 1, {});
    ASSERT_TRUE(TestSupport::waitFor([&] { return keys->state() == RemoteDesktopKeyboard::State::refused; }));
    EXPECT_FALSE(keys->pressWithControl(XKB_KEY_v));
    EXPECT_TRUE(portal.keys().isEmpty());
}

// From the portal's second version the grant is kept: asked to last, and the token of each grant
// stored for the next run's request. A first version is asked nothing of the kind.
TEST_F(RemoteDesktopKeyboardTest, KeepsTheGrantForTheNextRunWhereThePortalCan) {
    const TemporaryXdgHome settingsFolder("XDG_CONFIG_HOME");
    struct Case {
        const char *name;
        std::optional<uint> version;
        bool kept;
    };
    for (const auto &[name, version, kept] :
         {Case{"second version", 2u, true}, Case{"first version", 1u, false}, Case{"untold", std::nullopt, false}}) {
        SCOPED_TRACE(name);
        Result<std::unique_ptr<UserDefaults>> opened = UserDefaults::open(QStringLiteral("keyboard-test"));
        ASSERT_TRUE(opened);
        const std::shared_ptr<UserDefaults> stored = std::move(*opened);
        stored->removePersistentDomain();
        portal.setVersion(version);
        const qsizetype before = portal.requests().size();
        for (const QString &token : {QStringLiteral("first-grant"), QStringLiteral("second-grant")}) {
            const auto keys = std::make_unique<RemoteDesktopKeyboard>(program, stored);
            const qsizetype asked = portal.requests().size();
            ASSERT_TRUE(keys->askFor());
            ASSERT_TRUE(requested(asked + 1));
            answer(portalBus, 0, session);
            ASSERT_TRUE(requested(asked + 2));
            const QVariantMap selecting = portal.options().constLast();
            answer(portalBus, 0, {});
            ASSERT_TRUE(requested(asked + 3));
            answer(portalBus, 0, {{QStringLiteral("devices"), 1u}, {QStringLiteral("restore_token"), token}});
            ASSERT_TRUE(TestSupport::waitFor([&] { return keys->ready(); }));
            EXPECT_EQ(selecting.contains(QStringLiteral("persist_mode")), kept);
            if (kept) {
                EXPECT_EQ(selecting.value(QStringLiteral("persist_mode")).toUInt(), 2u);
            }
            // The second run brings the first's token.
            const bool second = token == u"second-grant";
            EXPECT_EQ(selecting.value(QStringLiteral("restore_token")).toString(),
                      kept && second ? QStringLiteral("first-grant") : QString());
            EXPECT_EQ(stored->stringForKey(QLatin1String(RemoteDesktopKeyboard::restoreTokenKey)),
                      kept ? std::optional(token) : std::nullopt);
        }
        EXPECT_EQ(portal.requests().size(), before + 6);
    }
}

}  // namespace
