#include "Platform/Pasteboard/Wayland/RemoteDesktopKeyboard.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/Tasks/SignalWait.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QRandomGenerator>

#include <xkbcommon/xkbcommon-keysyms.h>

#include <utility>

namespace Platform {

namespace {
const Logger &remoteDesktopLog() { return platformLogger(u"RemoteDesktopKeyboard"); }

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString remoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
constexpr uint keyboardDevice = 1;
// The grant lasts until the user revokes it.
constexpr uint persistUntilRevoked = 2;
constexpr uint userCancelled = 1;
constexpr int keyTimeoutMs = 500;

QString freshToken() {
    return QStringLiteral("orthova%1").arg(uint(QRandomGenerator::global()->generate()), 8, 16, QLatin1Char('0'));
}

// Where the portal puts the request a call with that token makes (its documented path), so
// that its answer is heard even when it comes before the call returns.
QString requestPath(const QDBusConnection &bus, const QString &token) {
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return portalPath + QStringLiteral("/request/") + sender + u'/' + token;
}
}  // namespace

RemoteDesktopKeyboard::RemoteDesktopKeyboard(QDBusConnection bus, std::shared_ptr<UserDefaults> settings)
    : m_bus(std::move(bus)), m_settings(std::move(settings)) {}

bool RemoteDesktopKeyboard::askFor() {
    if (m_state == State::idle) {
        m_state = State::asking;
        remoteDesktopLog().info("%{public}s > asking the portal for a keyboard", "askFor()");
        begin();
    }
    return m_state == State::asking;
}

QCoro::Task<bool> RemoteDesktopKeyboard::answered() {
    if (m_state == State::asking)
        co_return co_await nextSignal(this, &RemoteDesktopKeyboard::answer);
    co_return ready();
}

void RemoteDesktopKeyboard::begin() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        portalService, portalPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << remoteDesktop << QStringLiteral("version");
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        // A portal that does not tell is taken as the first version, which keeps nothing.
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        if (!reply.isError() && reply.value().variant().typeId() == QMetaType::UInt)
            m_version = reply.value().variant().toUInt();
        createSession();
    });
}

RemoteDesktopKeyboard::~RemoteDesktopKeyboard() {
    cancelRelease();
    closeSession();
}

void RemoteDesktopKeyboard::closeSession() {
    if (m_session.isEmpty())
        return;
    m_bus.disconnect(portalService, m_session, QStringLiteral("org.freedesktop.portal.Session"),
                     QStringLiteral("Closed"), this, SLOT(sessionClosed()));
    m_bus.asyncCall(QDBusMessage::createMethodCall(portalService, std::exchange(m_session, QString()),
                                                   QStringLiteral("org.freedesktop.portal.Session"),
                                                   QStringLiteral("Close")));
}

void RemoteDesktopKeyboard::release() {
    // A question still open is left to its answer; a refusal holds for the run.
    if (m_state != State::granted)
        return;
    cancelRelease();
    m_releaseTimer = TaskClock::shared()->schedule(keptFor, this, [this] {
        m_releaseTimer = 0;
        if (m_state != State::granted)
            return;
        closeSession();
        m_state = State::idle;
        remoteDesktopLog().info("%{public}s > keyboard session ended", "release()");
    });
}

void RemoteDesktopKeyboard::cancelRelease() {
    if (m_releaseTimer)
        TaskClock::shared()->cancel(std::exchange(m_releaseTimer, 0));
}

void RemoteDesktopKeyboard::ask(const QString &method, QList<QVariant> arguments, QVariantMap options,
                                std::function<void(const QVariantMap &)> next) {
    const QString token = freshToken();
    options.insert(QStringLiteral("handle_token"), token);
    m_request = requestPath(m_bus, token);
    m_next = std::move(next);
    m_bus.connect(portalService, m_request, QStringLiteral("org.freedesktop.portal.Request"),
                  QStringLiteral("Response"), this, SLOT(responded(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, remoteDesktop, method);
    call.setArguments(arguments << options);
    // The user may take their time over the portal's question: only the call itself is timed.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, method](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError())
            refuse("the portal refused the call", method + QStringLiteral(": ") + reply.error().message());
    });
}

void RemoteDesktopKeyboard::responded(uint response, const QVariantMap &results) {
    m_bus.disconnect(portalService, m_request, QStringLiteral("org.freedesktop.portal.Request"),
                     QStringLiteral("Response"), this, SLOT(responded(uint, QVariantMap)));
    if (m_state != State::asking)
        return;
    if (response != 0) {
        refuse(response == userCancelled ? "the user said no" : "the portal gave up");
        return;
    }
    std::exchange(m_next, nullptr)(results);
}

void RemoteDesktopKeyboard::createSession() {
    ask(QStringLiteral("CreateSession"), {}, {{QStringLiteral("session_handle_token"), freshToken()}},
        [this](const QVariantMap &results) {
            m_session = results.value(QStringLiteral("session_handle")).toString();
            if (m_session.isEmpty()) {
                refuse("the portal made no session");
                return;
            }
            m_bus.connect(portalService, m_session, QStringLiteral("org.freedesktop.portal.Session"),
                          QStringLiteral("Closed"), this, SLOT(sessionClosed()));
            selectKeyboard();
        });
}

void RemoteDesktopKeyboard::selectKeyboard() {
    QVariantMap options{{QStringLiteral("types"), keyboardDevice}};
    if (m_version >= 2 && m_settings) {
        options.insert(QStringLiteral("persist_mode"), persistUntilRevoked);
        if (const std::optional<QString> token = m_settings->stringForKey(QLatin1String(restoreTokenKey)))
            options.insert(QStringLiteral("restore_token"), *token);
    }
    ask(QStringLiteral("SelectDevices"), {QVariant::fromValue(QDBusObjectPath(m_session))}, options,
        [this](const QVariantMap &) { start(); });
}

void RemoteDesktopKeyboard::start() {
    // The portal asks the user here.
    ask(QStringLiteral("Start"), {QVariant::fromValue(QDBusObjectPath(m_session)), QString()}, {},
        [this](const QVariantMap &results) {
            if (!(results.value(QStringLiteral("devices")).toUInt() & keyboardDevice)) {
                refuse("the user granted no keyboard");
                return;
            }
            m_state = State::granted;
            Q_EMIT answer(true);
            // A token serves once: the portal gives a new one with each grant.
            const QString token = results.value(QStringLiteral("restore_token")).toString();
            const bool kept = m_version >= 2 && m_settings && !token.isEmpty();
            if (kept)
                m_settings->setObject(QLatin1String(restoreTokenKey), token);
            remoteDesktopLog().info("%{public}s > keyboard granted%{public}s", "start()",
                                    kept ? ", kept for the next run" : "");
        });
}

void RemoteDesktopKeyboard::sessionClosed() {
    m_session.clear();
    // The user ended a granted session (the shell's indicator): the next paste asks again.
    if (m_state == State::granted) {
        m_state = State::idle;
        remoteDesktopLog().notice("%{public}s > the portal closed the session", "sessionClosed()");
        return;
    }
    refuse("the portal closed the session");
}

void RemoteDesktopKeyboard::refuse(const char *why, const QString &detail) {
    if (m_state == State::refused)
        return;
    const bool wasAsking = m_state == State::asking;
    m_state = State::refused;
    m_next = nullptr;
    closeSession();
    if (wasAsking)
        Q_EMIT answer(false);
    remoteDesktopLog().notice("%{public}s > %{public}s%{public}s > no paste into native windows", "request()", why,
                              detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + u')');
}

bool RemoteDesktopKeyboard::key(uint32_t keysym, bool pressed) {
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, remoteDesktop,
                                                       QStringLiteral("NotifyKeyboardKeysym"));
    call.setArguments(
        {QVariant::fromValue(QDBusObjectPath(m_session)), QVariantMap(), int(keysym), uint(pressed ? 1 : 0)});
    // Each key waits for the portal to have pressed it: calls sent at once reached a Qt window
    // with the V before the Control (KWrite typed a "v").
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, keyTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool RemoteDesktopKeyboard::pressWithControl(uint32_t keysym) {
    if (m_state != State::granted)
        return false;
    cancelRelease();
    const bool pressed = key(XKB_KEY_Control_L, true) && key(keysym, true) && key(keysym, false);
    // Control is let go whatever came before.
    const bool released = key(XKB_KEY_Control_L, false);
    return pressed && released;
}

}  // namespace Platform

#include "moc_RemoteDesktopKeyboard.cpp"
