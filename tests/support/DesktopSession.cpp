#include "support/DesktopSession.h"

#include "support/ChildProcess.h"
#include "support/ChildSuite.h"
#include "support/PrivateBus.h"
#include "support/TimeBudget.h"
#include "support/WaitFor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace TestSupport {

namespace {
const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");

// A connection of our own to the session at `address`, under a name unique to it.
QDBusConnection sessionConnection(const QString &address) {
    return QDBusConnection::connectToBus(address, QStringLiteral("orthova-desktop-session-") + address);
}

// A plain call: a QDBusInterface would introspect the bus and cache a meta-object that Qt
// never frees.
bool setEnabledOn(QDBusConnection connection, bool enabled) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    call << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
         << QVariant::fromValue(QDBusVariant(enabled));
    return connection.call(call).type() == QDBusMessage::ReplyMessage;
}

// The accessibility bus's address, as its launcher gives it to every program of the session.
QString accessibilityBusAddress(QDBusConnection session) {
    const QDBusMessage reply =
        session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                    QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().toString();
}

// Whether the registry answers on the accessibility bus; the first call starts it.
bool registryAnswers(QDBusConnection accessibility) {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root"),
        QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
    return accessibility.call(call, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
}

// A desktop session has the registry running before its applications start.
QString startRegistry(QDBusConnection session) {
    const QString address = accessibilityBusAddress(session);
    if (address.isEmpty())
        return QStringLiteral("the accessibility bus has no address");
    const QString name = QStringLiteral("orthova-desktop-accessibility-") + address;
    // A loaded machine may hand out the bus's address before the bus takes connections.
    const bool answered = waitFor(
        [&] {
            const bool answers = [&] {
                const QDBusConnection accessibility = QDBusConnection::connectToBus(address, name);
                return accessibility.isConnected() && registryAnswers(accessibility);
            }();
            QDBusConnection::disconnectFromBus(name);
            return answers;
        },
        30000);
    return answered ? QString() : QStringLiteral("the accessibility registry did not answer");
}
}  // namespace

DesktopSession::~DesktopSession() {
    stopProcess(m_accessibilityBus);
    if (!m_sessionBusAddress.isEmpty())
        QDBusConnection::disconnectFromBus(QStringLiteral("orthova-desktop-session-") + m_sessionBusAddress);
    stopProcess(m_sessionBus);
}

QString DesktopSession::start() {
    // The bus first: a window manager of a desktop (kwin) talks on it, and KWin and GNOME Shell
    // take their names there, as in a user's session.
    // What the bus starts on demand (the accessibility bus's launcher, when GNOME Shell asks for
    // it before this session starts its own) keeps its sockets in a folder of this session's, not
    // in the folder every session of the machine shares.
    if (!m_runtime.isValid())
        return QStringLiteral("no runtime folder for the session");
    QProcessEnvironment busEnvironment = QProcessEnvironment::systemEnvironment();
    busEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_sessionBus.setProcessEnvironment(busEnvironment);
    m_sessionBusAddress = startPrivateBus(m_sessionBus);
    if (m_sessionBusAddress.isEmpty())
        return QStringLiteral("dbus-daemon did not start");

    if (m_kind == Display::wayland) {
        if (const QString failure = m_compositor.start(m_sessionBusAddress); !failure.isEmpty())
            return failure;
        m_displayName = m_compositor.displayName();
    } else {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionBusAddress);
        m_displayName = m_display.start(environment);
        if (m_displayName.isEmpty())
            return QStringLiteral("Xvfb or its window manager did not start");
    }

    m_accessibilityBus.setProcessEnvironment(environment());
    m_accessibilityBus.setStandardOutputFile(QProcess::nullDevice());
    m_accessibilityBus.setStandardErrorFile(QProcess::nullDevice());
    m_accessibilityBus.start(launcher, {QStringLiteral("--launch-immediately")});
    if (!m_accessibilityBus.waitForStarted(timeBudget(5000)))
        return QStringLiteral("at-spi-bus-launcher did not start");

    QDBusConnection connection = sessionConnection(m_sessionBusAddress);
    if (!connection.isConnected())
        return QStringLiteral("cannot connect to the session bus");
    const bool announced =
        waitFor([&] { return connection.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value(); });
    if (!announced)
        return QStringLiteral("org.a11y.Bus did not appear");
    if (!setEnabledOn(connection, true))
        return QStringLiteral("accessibility could not be switched on");
    return startRegistry(connection);
}

QProcessEnvironment DesktopSession::environment() const {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionBusAddress);
    // As a login gives it: what a program keeps while it runs (a sound client's folder) goes with
    // the session instead of piling up in /tmp.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // What a desktop session gives its Qt programs (Debian's at-spi2-core: Xsession.d and
    // environment.d's 90qt-a11y); nothing more, so that programs start as a user's do.
    environment.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
    // Settings live in each program's memory, never in the user's: the launcher would store there
    // what is switched on, where the next session would find it, and the hosts would read the
    // user's fonts and switches.
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    if (m_kind == Display::wayland) {
        const QProcessEnvironment compositor = m_compositor.environment();
        for (const QString &name : compositor.keys())
            environment.insert(name, compositor.value(name));
        environment.insert(QStringLiteral("TEST_OUTER_DISPLAY"), m_compositor.outerDisplay());
        environment.insert(QStringLiteral("TEST_COMPOSITOR_LOG"), m_compositor.logFile());
        environment.insert(QStringLiteral("TEST_COMPOSITOR"),
                           QString::fromStdString(waylandCompositorName(m_compositor.kind())));
    }
    return environment;
}

bool setAccessibilityEnabled(bool enabled) {
    return setEnabledOn(sessionConnection(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS")), enabled);
}

namespace {
int runInSession(const std::function<int(const QProcessEnvironment &)> &run, DesktopSession &session) {
    if (const QString failure = session.start(); !failure.isEmpty()) {
        ADD_FAILURE() << failure.toStdString();
        return -1;
    }
    QProcessEnvironment environment = session.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The hosts answer AT-SPI within the program's time-out on a normal build; a slower build
    // stretches it as it does the cases' waits (a case may have set its own).
    const char *const timeout = "ORTHOVA_ATSPI_TIMEOUT_MS";
    if (!qEnvironmentVariableIsSet(timeout))
        environment.insert(QString::fromLatin1(timeout), QString::number(timeBudget(250)));
    return run(environment);
}
}  // namespace

int runSuiteInDesktopSession(const QString &suite, int timeoutMs) {
    DesktopSession session;
    return runInSession(
        [&](const QProcessEnvironment &environment) { return runSuiteInChild(suite, environment, timeoutMs); },
        session);
}

int runInDesktopSession(const QString &filter, int timeoutMs, WindowManager windowManager) {
    DesktopSession session(DesktopSession::Display::x11, windowManager);
    return runInSession(
        [&](const QProcessEnvironment &environment) { return runFilterInChild(filter, environment, timeoutMs); },
        session);
}

int runSuiteInWaylandSession(const QString &suite, int timeoutMs, WaylandCompositor compositor,
                             const std::function<void(NestedCompositor &)> &prepare) {
    DesktopSession session(compositor);
    if (prepare)
        prepare(session.compositor());
    return runInSession(
        [&](const QProcessEnvironment &environment) { return runSuiteInChild(suite, environment, timeoutMs); },
        session);
}

int runInWaylandSession(const QString &filter, int timeoutMs, WaylandCompositor compositor) {
    DesktopSession session(compositor);
    return runInSession(
        [&](const QProcessEnvironment &environment) { return runFilterInChild(filter, environment, timeoutMs); },
        session);
}

}  // namespace TestSupport
