#include "support/NestedCompositor.h"

#include "support/ChildProcess.h"
#include "support/ChildSuite.h"
#include "support/PrivateBus.h"
#include "support/TimeBudget.h"
#include "support/WaitFor.h"
#include "support/XvfbStart.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <QTest>

#include <xcb/xtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace TestSupport {

namespace {
// The outer display leaves room around the compositor's window for the pointer to come from.
const QString outerScreen = QStringLiteral("1400x1100x24");
const QString displayFile = QStringLiteral("xwayland-display");
// sway's own account is nobody's: it will not run as root.
constexpr uid_t swayUser = 65534;

QString outputSize() {
    const QRect output = NestedCompositor::output();
    return QStringLiteral("%1x%2").arg(output.width()).arg(output.height());
}

// The compositor's environment: the outer display, its runtime folder, no Wayland display of
// its own to nest in.
QProcessEnvironment compositorEnvironment(const QString &outerDisplay, const QString &runtime) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), outerDisplay);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("HOME"), runtime);
    for (const char *name :
         {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "SWAYSOCK", "I3SOCK", "QT_QPA_PLATFORM", "XAUTHORITY"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// The one file of the folder whose name matches, once it is there.
QString fileMatching(const QString &folder, const QString &pattern) {
    const QStringList found = QDir(folder).entryList({pattern}, QDir::Files | QDir::System | QDir::Hidden);
    return found.isEmpty() ? QString() : QDir(folder).filePath(found.constFirst());
}

// A first client of the compositor's XWayland, which writes its display's name where the test
// reads it, whole (letting root's clients in first, where the compositor's user is another).
bool writeDisplayAnnouncer(const QString &script, const QString &file, bool letRootIn) {
    QFile out(script);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write("#!/bin/sh\n");
    if (letRootIn)
        out.write("xhost +si:localuser:root >/dev/null 2>&1\n");
    out.write(QStringLiteral("echo \"$DISPLAY\" > '%1.part' && mv '%1.part' '%1'\n").arg(file).toUtf8());
    return out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// Whether GNOME Shell shows its overview: nothing while it does not answer.
std::optional<bool> overviewActive(const QDBusConnection &bus) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.gnome.Shell") << QStringLiteral("OverviewActive");
    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}
}  // namespace

std::string waylandCompositorName(WaylandCompositor compositor) {
    switch (compositor) {
    case WaylandCompositor::weston:
        return "Weston";
    case WaylandCompositor::sway:
        return "Sway";
    case WaylandCompositor::kwin:
        return "Kwin";
    case WaylandCompositor::mutter:
        return "Mutter";
    case WaylandCompositor::gnomeShell:
        return "GnomeShell";
    }
    return "Unknown";
}

NestedCompositor::~NestedCompositor() {
    stopProcess(m_keyring);
    stopProcess(m_compositor);
    stopProcess(m_systemBus);
    stopProcess(m_outerDisplay);
}

QString NestedCompositor::start(const QString &sessionBusAddress) {
    if (!m_runtime.isValid() || !m_clientRuntime.isValid() ||
        !QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QStringLiteral("no runtime folder for the compositor");
    if (const QString failure = startOuterDisplay(); !failure.isEmpty())
        return failure;
    QProcessEnvironment environment = compositorEnvironment(m_outerDisplayName, m_runtime.path());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBusAddress);
    m_compositor.setProcessChannelMode(QProcess::MergedChannels);
    m_compositor.setStandardOutputFile(logFile());
    switch (m_kind) {
    case WaylandCompositor::weston:
        return startWeston(environment);
    case WaylandCompositor::sway:
        return startSway(environment);
    case WaylandCompositor::kwin:
        return startKwin(environment);
    case WaylandCompositor::mutter:
        return startMutter(environment, false);
    case WaylandCompositor::gnomeShell:
        if (const QString failure = startMutter(environment, true); !failure.isEmpty())
            return failure;
        if (const QString failure = unlockTheKeyring(environment); !failure.isEmpty())
            return failure;
        return leaveTheOverview(sessionBusAddress);
    }
    return QStringLiteral("an unknown compositor");
}

QString NestedCompositor::startOuterDisplay() {
    m_outerDisplay.setStandardErrorFile(QProcess::nullDevice());
    m_outerDisplayName =
        startXvfbAboveCompositorDisplays(m_outerDisplay, {QStringLiteral("-screen"), QStringLiteral("0"), outerScreen,
                                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (m_outerDisplayName.isEmpty())
        return QStringLiteral("Xvfb did not start");
    return {};
}

QString NestedCompositor::startWeston(QProcessEnvironment environment) {
    const QString log = runtimePath(QStringLiteral("weston.log"));
    // No on-screen keyboard over the windows whenever a text field takes the focus, and no
    // animations, so that the screen settles once a window is shown.
    const QString config = runtimePath(QStringLiteral("weston.ini"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("[input-method]\npath=\n[shell]\nstartup-animation=none\nanimation=none\nclose-animation=none\n"
                   "focus-animation=none\n") <= 0)
        return QStringLiteral("cannot write weston's configuration");
    file.close();
    m_compositor.setProcessEnvironment(environment);
    const QString socket = QStringLiteral("wayland-orthova");
    // No screen lock while a slow machine runs the test.
    m_compositor.start(
        QStringLiteral("weston"),
        {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
         QStringLiteral("--config=") + config, QStringLiteral("--xwayland"), QStringLiteral("--socket=") + socket,
         QStringLiteral("--width=%1").arg(output().width()), QStringLiteral("--height=%1").arg(output().height()),
         QStringLiteral("--idle-time=0"), QStringLiteral("--log=") + log});
    if (!m_compositor.waitForStarted(timeBudget(5000)))
        return QStringLiteral("weston did not start");
    m_waylandSocket = runtimePath(socket);
    // weston names XWayland's display in its log once it listens for X clients.
    static const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    const bool ready = waitFor(
        [&] {
            QFile file(log);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            const QRegularExpressionMatch match = listening.match(QString::fromUtf8(file.readAll()));
            if (match.hasMatch())
                m_displayName = match.captured(1);
            return (match.hasMatch() && QFileInfo::exists(m_waylandSocket)) ||
                   m_compositor.state() == QProcess::NotRunning;
        },
        30000);
    if (!ready || m_displayName.isEmpty())
        return QStringLiteral("weston did not offer an XWayland display");
    return {};
}

// sway's own /dev/shm, mounted in its mount namespace and no other: the namespace's mounts are
// made private first (its root where it is a mount, else /dev, as in a chroot, whose root is
// none), so nothing propagates back to the machine's.
constexpr char ownShmScript[] =
    "mount --make-rprivate / 2>/dev/null || mount --make-rprivate /dev && "
    "mount -t tmpfs -o mode=1777 tmpfs /dev/shm && exec \"$@\"";

QString NestedCompositor::startSway(QProcessEnvironment environment) {
    const bool asRoot = ::getuid() == 0;
    const QString config = runtimePath(QStringLiteral("sway.conf"));
    const QString announcer = runtimePath(QStringLiteral("announce.sh"));
    QFile file(config);
    if (!writeDisplayAnnouncer(announcer, runtimePath(displayFile), asRoot) || !file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write sway's configuration");
    // XWayland at once (not at the first X client), its display told.
    file.write(QStringLiteral("output * resolution %1 position 0 0\nxwayland force\nexec %2\n")
                   .arg(outputSize(), announcer)
                   .toUtf8());
    file.close();
    if (asRoot && ::chown(QFile::encodeName(m_runtime.path()).constData(), swayUser, swayUser) != 0)
        return QStringLiteral("cannot give sway's runtime folder to its user");
    // wlroots shares its buffers and keymaps through files in /dev/shm, which every Debian machine
    // mounts for all users; a bare chroot's is root's alone, and sway would hang its clients. There
    // sway gets a /dev/shm of its own, in a mount namespace of its own (it passes the files' handles,
    // so its clients need not see them).
    struct stat shm {};
    const bool ownShm = asRoot && (::stat("/dev/shm", &shm) != 0 || (shm.st_mode & S_IWOTH) == 0);
    QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    // The X11 back end, in software, with no input devices but the outer display's seat.
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("x11"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    m_compositor.setProcessEnvironment(environment);
    QStringList arguments{QStringLiteral("sway"), QStringLiteral("-c"), config};
    if (asRoot) {
        arguments = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(swayUser),
                                QStringLiteral("--regid=%1").arg(swayUser), QStringLiteral("--clear-groups"),
                                QStringLiteral("--")} +
                    arguments;
        if (ownShm)
            arguments = QStringList{QStringLiteral("--mount"),   QStringLiteral("--propagation"),
                                    QStringLiteral("unchanged"), QStringLiteral("--"),
                                    QStringLiteral("sh"),        QStringLiteral("-c"),
                                    QLatin1String(ownShmScript), QStringLiteral("sh")} +
                        arguments;
        const QString program = ownShm ? QStringLiteral("unshare") : arguments.takeFirst();
        m_compositor.start(program, arguments);
    } else {
        m_compositor.start(arguments.takeFirst(), arguments);
    }
    if (!m_compositor.waitForStarted(timeBudget(5000)))
        return QStringLiteral("sway did not start");
    if (const QString failure = waitForDisplayFile(runtimePath(displayFile), "sway"); !failure.isEmpty())
        return failure;
    m_waylandSocket = fileMatching(m_runtime.path(), QStringLiteral("wayland-[0-9]"));
    m_swaySocket = fileMatching(m_runtime.path(), QStringLiteral("sway-ipc.*.sock"));
    if (m_waylandSocket.isEmpty() || m_swaySocket.isEmpty())
        return QStringLiteral("sway has no Wayland or IPC socket");
    return {};
}

QString NestedCompositor::startKwin(QProcessEnvironment environment) {
    // Debian's kwin_wayland carries a file capability that an unprivileged sandbox will not
    // exec; a copy has none.
    const QString program = runtimePath(QStringLiteral("kwin_wayland"));
    const QString installed = QStandardPaths::findExecutable(QStringLiteral("kwin_wayland"));
    if (installed.isEmpty() || !QFile::copy(installed, program))
        return QStringLiteral("cannot copy kwin_wayland");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // QPainter: the outer display has no GL worth the name.
    environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("Q"));
    m_compositor.setProcessEnvironment(environment);
    const QString socket = QStringLiteral("wayland-kwin");
    const QString announcer = runtimePath(QStringLiteral("announce.sh"));
    if (!writeDisplayAnnouncer(announcer, runtimePath(displayFile), false))
        return QStringLiteral("cannot write KWin's first client");
    m_compositor.start(
        program, {QStringLiteral("--x11-display"), m_outerDisplayName, QStringLiteral("--xwayland"),
                  QStringLiteral("--socket"), socket, QStringLiteral("--width"), QString::number(output().width()),
                  QStringLiteral("--height"), QString::number(output().height()), QStringLiteral("--no-lockscreen"),
                  QStringLiteral("--no-global-shortcuts"), QStringLiteral("--no-kactivities"), announcer});
    if (!m_compositor.waitForStarted(timeBudget(5000)))
        return QStringLiteral("kwin_wayland did not start");
    // KWin starts each of its other arguments as a program of its own, once XWayland listens.
    m_waylandSocket = runtimePath(socket);
    return waitForDisplayFile(runtimePath(displayFile), "KWin");
}

QString NestedCompositor::startMutter(QProcessEnvironment environment, bool shell) {
    environment.insert(QStringLiteral("MUTTER_DEBUG_DUMMY_MODE_SPECS"), outputSize());
    // Settings of its own, in a file: no hot corner that opens the overview as the pointer
    // comes in, and no animations, so that the screen settles once a window is shown.
    const QString config = runtimePath(QStringLiteral("config"));
    QDir().mkpath(config + QStringLiteral("/glib-2.0/settings"));
    QFile keyfile(config + QStringLiteral("/glib-2.0/settings/keyfile"));
    QByteArray settings = "[org/gnome/desktop/interface]\nenable-hot-corners=false\nenable-animations=false\n";
    if (shell && !m_shellExtensions.isEmpty()) {
        QStringList quoted;
        for (const QString &uuid : m_shellExtensions)
            quoted << u'\'' + uuid + u'\'';
        settings += "[org/gnome/shell]\nenabled-extensions=[" + quoted.join(u',').toUtf8() + "]\n";
    }
    if (!keyfile.open(QIODevice::WriteOnly) || keyfile.write(settings) <= 0)
        return QStringLiteral("cannot write mutter's settings");
    keyfile.close();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    if (shell) {
        // GNOME Shell will not start without a system bus; one of its own does.
        m_systemBusAddress = startPrivateBus(m_systemBus);
        if (m_systemBusAddress.isEmpty())
            return QStringLiteral("no system bus for GNOME Shell");
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_systemBusAddress);
    }
    m_compositor.setProcessEnvironment(environment);
    const QString socket = QStringLiteral("wayland-mutter");
    m_compositor.start(
        shell ? QStringLiteral("gnome-shell") : QStringLiteral("mutter"),
        {QStringLiteral("--nested"), QStringLiteral("--wayland"), QStringLiteral("--wayland-display=") + socket});
    if (!m_compositor.waitForStarted(timeBudget(5000)))
        return QStringLiteral("%1 did not start").arg(shell ? QStringLiteral("gnome-shell") : QStringLiteral("mutter"));
    m_waylandSocket = runtimePath(socket);
    static const QRegularExpression publicDisplay(QStringLiteral("Using public X11 display (:\\d+)"));
    const bool ready = waitFor(
        [&] {
            QFile log(logFile());
            if (log.open(QIODevice::ReadOnly)) {
                const QRegularExpressionMatch match = publicDisplay.match(QString::fromUtf8(log.readAll()));
                if (match.hasMatch())
                    m_displayName = match.captured(1);
            }
            // XWayland lets in those who hold the cookie mutter made.
            m_xauthority = fileMatching(m_runtime.path(), QStringLiteral(".mutter-Xwaylandauth.*"));
            return (!m_displayName.isEmpty() && !m_xauthority.isEmpty() && QFileInfo::exists(m_waylandSocket)) ||
                   m_compositor.state() == QProcess::NotRunning;
        },
        60000);
    if (!ready || m_displayName.isEmpty())
        return QStringLiteral("mutter did not offer an XWayland display");
    return {};
}

QString NestedCompositor::unlockTheKeyring(const QProcessEnvironment &environment) {
    // As a login does: otherwise the shell asks for the password of a locked keyring, over the
    // windows, the first time a program reads a secret.
    m_keyring.setProcessEnvironment(environment);
    m_keyring.setStandardOutputFile(QProcess::nullDevice());
    m_keyring.setStandardErrorFile(QProcess::nullDevice());
    m_keyring.start(QStringLiteral("gnome-keyring-daemon"), {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                                             QStringLiteral("--components=secrets")});
    if (!m_keyring.waitForStarted(timeBudget(5000)))
        return QStringLiteral("gnome-keyring-daemon did not start");
    // An empty password, then the end of it.
    m_keyring.closeWriteChannel();
    const QDBusConnection bus = QDBusConnection::connectToBus(
        environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")), QStringLiteral("orthova-nested-keyring"));
    const bool serving = waitFor([&] {
        return bus.interface() &&
               bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
    });
    QDBusConnection::disconnectFromBus(QStringLiteral("orthova-nested-keyring"));
    return serving ? QString() : QStringLiteral("gnome-keyring-daemon did not serve secrets");
}

QString NestedCompositor::waitForDisplayFile(const QString &file, const char *compositor) {
    const bool written =
        waitFor([&] { return QFileInfo::exists(file) || m_compositor.state() == QProcess::NotRunning; }, 60000);
    QFile named(file);
    if (!written || !named.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 did not offer an XWayland display").arg(QLatin1String(compositor));
    m_displayName = QString::fromUtf8(named.readAll()).trimmed();
    if (!m_displayName.isEmpty())
        return {};
    // Seen once in a loaded run, cause unknown: the compositor's last words say why next time.
    QFile log(logFile());
    const QString tail =
        log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(2000)) : QStringLiteral("(no log)");
    return QStringLiteral("%1's XWayland has no display; the end of its log:\n%2").arg(QLatin1String(compositor), tail);
}

QString NestedCompositor::leaveTheOverview(const QString &sessionBusAddress) {
    const QString name = QStringLiteral("orthova-nested-shell-") + sessionBusAddress;
    bool left = false;
    {
        const QDBusConnection bus = QDBusConnection::connectToBus(sessionBusAddress, name);
        NestedSeat seat(m_outerDisplayName);
        // The shell answers at once, and shows its overview once it has started; Escape leaves it.
        const bool answered = waitFor([&] { return overviewActive(bus) == true; }, 60000);
        left = answered && waitFor(
                               [&] {
                                   if (overviewActive(bus) == false)
                                       return true;
                                   seat.pressKey("Escape");
                                   return waitFor([&] { return overviewActive(bus) == false; }, 1000);
                               },
                               30000);
    }
    QDBusConnection::disconnectFromBus(name);
    return left ? QString() : QStringLiteral("GNOME Shell did not leave its overview");
}

QProcessEnvironment NestedCompositor::environment() const {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), m_displayName);
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandSocket);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    // sway's folder is its user's: root's clients keep theirs apart.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                       m_kind == WaylandCompositor::sway ? m_clientRuntime.path() : m_runtime.path());
    if (!m_xauthority.isEmpty())
        environment.insert(QStringLiteral("XAUTHORITY"), m_xauthority);
    if (!m_swaySocket.isEmpty())
        environment.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    if (!m_systemBusAddress.isEmpty())
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_systemBusAddress);
    return environment;
}

NestedSeat::NestedSeat(const QString &outerDisplay)
    : m_connection(xcb_connect(outerDisplay.toLocal8Bit().constData(), nullptr)), m_display(outerDisplay) {
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
}

NestedSeat::~NestedSeat() {
    if (m_connection)
        xcb_disconnect(m_connection);
}

void NestedSeat::moveTo(QPoint point) {
    if (!m_connection)
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const auto motion = [&](QPoint at) {
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(at.x()),
                            int16_t(at.y()), 0);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    };
    // weston follows the pointer by its moves from where it entered its window.
    if (!std::exchange(m_entered, true)) {
        m_pointer = NestedCompositor::output().bottomRight() + QPoint(50, 50);
        motion(m_pointer);
    }
    // It glides there, as a hand moves it: sway's XWayland sends a press after a jump from one
    // X11 window straight into another to the wrong place.
    constexpr int stride = 4;
    const QPoint from = m_pointer;
    const int steps = std::max(1, (point - from).manhattanLength() / stride);
    for (int step = 1; step <= steps; ++step)
        motion(from + (point - from) * step / steps);
    m_pointer = point;
}

void NestedSeat::click(QPoint point) {
    moveTo(point);
    if (!m_connection)
        return;
    // A hand rests on the spot before it presses, as xdotool's click does: the compositor takes
    // the pointer's move in its own time, and a press before it lands on the window left.
    QTest::qWait(100);
    for (const uint8_t type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE)})
        xcb_test_fake_input(m_connection, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void NestedSeat::drag(QPoint from, QPoint to, const char *holding) {
    moveTo(from);
    if (!m_connection)
        return;
    if (holding)
        xdotool({QStringLiteral("keydown"), QString::fromLatin1(holding)});
    QTest::qWait(100);
    const auto button = [&](uint8_t type) {
        xcb_test_fake_input(m_connection, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    };
    button(XCB_BUTTON_PRESS);
    moveTo(to);
    QTest::qWait(100);
    button(XCB_BUTTON_RELEASE);
    if (holding)
        xdotool({QStringLiteral("keyup"), QString::fromLatin1(holding)});
}

void NestedSeat::pressKey(const char *keysym) { xdotool({QStringLiteral("key"), QString::fromLatin1(keysym)}); }

void NestedSeat::xdotool(const QStringList &arguments) {
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    xdotool.waitForFinished(timeBudget(10000));
}

bool NestedSeat::type(const QString &text) {
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    return xdotool.waitForFinished(timeBudget(60000)) && xdotool.exitCode() == 0;
}

QImage NestedSeat::grab() {
    if (!m_connection)
        return {};
    const QRect area = NestedCompositor::output();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    xcb_get_image_reply_t *reply =
        xcb_get_image_reply(m_connection,
                            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(area.x()),
                                          int16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()), ~0u),
                            nullptr);
    if (!reply)
        return {};
    // The outer display is 24 bits deep, 32 per pixel, the byte the depth leaves unset anyhow.
    auto *pixels = reinterpret_cast<uint32_t *>(xcb_get_image_data(reply));
    const int count = xcb_get_image_data_length(reply) / 4;
    for (int index = 0; index < count; ++index)
        pixels[index] |= 0xff000000u;
    const QImage image(reinterpret_cast<const uchar *>(pixels), area.width(), area.height(), QImage::Format_RGB32);
    QImage copy = image.copy();
    std::free(reply);
    return copy;
}

}  // namespace TestSupport
