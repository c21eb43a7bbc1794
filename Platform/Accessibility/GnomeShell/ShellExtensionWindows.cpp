#include "Platform/Accessibility/GnomeShell/ShellExtensionWindows.h"

#include "Platform/Logging/PlatformLog.h"
#include "Platform/Workspace/GnomeShell/ShellExtension.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

namespace Platform {

namespace {
const Logger &shellWindowsLog() { return platformLogger(u"ShellExtensionWindows"); }

const QString serviceName = QLatin1String(ShellExtension::serviceName);
const QString servicePath = QLatin1String(ShellExtension::servicePath);
const QString serviceInterface = QLatin1String(ShellExtension::serviceInterface);
// The extension runs inside GNOME Shell: its name's owner is the shell's own connection.
const QString shellName = QStringLiteral("org.gnome.Shell");

// The windows of an answer of signature a(tusbb(iiii)(iiii)(iiii)); nothing when it has another.
std::optional<std::vector<ShellExtensionWindows::Window>> readWindows(const QDBusMessage &reply) {
    if (reply.signature() != u"a(tusbb(iiii)(iiii)(iiii))" || reply.arguments().size() != 1)
        return std::nullopt;
    const QDBusArgument argument = reply.arguments().front().value<QDBusArgument>();
    std::vector<ShellExtensionWindows::Window> windows;
    argument.beginArray();
    while (!argument.atEnd()) {
        ShellExtensionWindows::Window window;
        argument >> window;
        if (window.pid > 0)
            windows.push_back(std::move(window));
    }
    argument.endArray();
    return windows;
}
}  // namespace

QDBusArgument &operator<<(QDBusArgument &argument, const ShellExtensionWindows::Window &window) {
    argument.beginStructure();
    argument << window.id << uint(window.pid) << window.title << window.focused << window.clientDecorated
             << window.frame << window.buffer << window.client;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ShellExtensionWindows::Window &window) {
    uint pid = 0;
    argument.beginStructure();
    argument >> window.id >> pid >> window.title >> window.focused >> window.clientDecorated >> window.frame >>
        window.buffer >> window.client;
    argument.endStructure();
    window.pid = pid_t(pid);
    return argument;
}

ShellExtensionWindows::ShellExtensionWindows(QDBusConnection bus)
    : m_bus(std::move(bus)),
      m_watcher(new QDBusServiceWatcher(serviceName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this)) {
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &owner) {
                m_owner = shellsOwn(owner);
                m_windows.reset();
            });
    if (const QDBusConnectionInterface *interface = m_bus.interface())
        m_owner = shellsOwn(interface->serviceOwner(serviceName).value());
    m_bus.connect(serviceName, servicePath, serviceInterface, QStringLiteral("WindowChanged"), this,
                  SLOT(onWindowChanged(quint64, QString, QDBusMessage)));
    m_bus.connect(serviceName, servicePath, serviceInterface, QStringLiteral("FocusChanged"), this,
                  SLOT(onFocusChanged(quint64, uint, QDBusMessage)));
}

ShellExtensionWindows::~ShellExtensionWindows() = default;

std::optional<ToplevelGeometry> ShellExtensionWindows::toplevelGeometry(pid_t pid, const QString &title) {
    const std::optional<std::vector<Window>> known = windows();
    if (!known)
        return std::nullopt;
    const Window *chosen = nullptr;
    for (const Window &window : *known) {
        if (window.pid != pid)
            continue;
        if (!chosen)
            chosen = &window;
        if (!title.isEmpty() && window.title == title) {
            chosen = &window;
            break;
        }
    }
    if (!chosen)
        return std::nullopt;
    return ToplevelGeometry{QRectF(chosen->frame), QRectF(chosen->buffer), chosen->clientDecorated};
}

std::optional<std::vector<ShellExtensionWindows::Window>> ShellExtensionWindows::windows(
    std::chrono::milliseconds wait) {
    if (m_windows)
        return m_windows;
    const std::optional<QDBusMessage> reply = call("GetWindows", {}, wait);
    if (!reply)
        return std::nullopt;
    m_windows = readWindows(*reply);
    if (!m_windows)
        failed(QStringLiteral("GetWindows answered %1").arg(reply->signature()));
    return m_windows;
}

std::optional<QPoint> ShellExtensionWindows::pointer() {
    const std::optional<QDBusMessage> reply = call("GetPointer");
    if (!reply || reply->signature() != u"ii") {
        if (reply)
            failed(QStringLiteral("GetPointer answered %1").arg(reply->signature()));
        return std::nullopt;
    }
    return QPoint(reply->arguments().at(0).toInt(), reply->arguments().at(1).toInt());
}

std::optional<quint64> ShellExtensionWindows::focusedWindowNow() {
    m_windows.reset();
    const std::optional<std::vector<Window>> known = windows();
    if (!known)
        return std::nullopt;
    for (const Window &window : *known)
        if (window.focused)
            return window.id;
    return quint64(0);
}

std::optional<QString> ShellExtensionWindows::clipboard() {
    const std::optional<QDBusMessage> reply = call("GetClipboard");
    if (!reply || reply->signature() != u"s") {
        if (reply)
            failed(QStringLiteral("GetClipboard answered %1").arg(reply->signature()));
        return std::nullopt;
    }
    return reply->arguments().front().toString();
}

bool ShellExtensionWindows::setClipboard(const QString &text) { return call("SetClipboard", {text}).has_value(); }

std::optional<QDBusMessage> ShellExtensionWindows::call(const char *method, const QVariantList &arguments,
                                                        std::chrono::milliseconds wait) {
    if (m_owner.isEmpty()) {
        failed(m_impostor.isEmpty()
                   ? QStringLiteral("the window service is not running")
                   : QStringLiteral("the window service's name is held by %1, not by GNOME Shell").arg(m_impostor));
        return std::nullopt;
    }
    // To the owner's unique name, not the well-known one: the call reaches the connection found to
    // be the shell's even when the name changes hands meanwhile.
    QDBusMessage message =
        QDBusMessage::createMethodCall(m_owner, servicePath, serviceInterface, QLatin1String(method));
    message.setArguments(arguments);
    const QDBusMessage reply = m_bus.call(message, QDBus::Block, int(wait.count()));
    if (reply.type() == QDBusMessage::ErrorMessage) {
        failed(reply.errorName() + QStringLiteral(": ") + reply.errorMessage());
        return std::nullopt;
    }
    if (!answeredByTheExtension(reply)) {
        failed(QStringLiteral("an answer from %1, not the window service's %2").arg(reply.service(), m_owner));
        return std::nullopt;
    }
    m_lastFailure.clear();
    return reply;
}

QString ShellExtensionWindows::shellsOwn(const QString &owner) {
    m_impostor.clear();
    if (owner.isEmpty())
        return {};
    const QDBusConnectionInterface *interface = m_bus.interface();
    if (interface && interface->serviceOwner(shellName).value() == owner)
        return owner;
    m_impostor = owner;
    return {};
}

bool ShellExtensionWindows::fromTheExtension(const QDBusMessage &message) const {
    return !m_owner.isEmpty() && message.service() == m_owner;
}

bool ShellExtensionWindows::answeredByTheExtension(const QDBusMessage &reply) const {
    // Qt 6.8 leaves a reply's sender out. The bus passes on only the answer of the connection a call
    // went to, which was the owner's unique name.
    return reply.service().isEmpty() || fromTheExtension(reply);
}

void ShellExtensionWindows::failed(const QString &why) {
    // One line per kind of failure, not one per check.
    if (why != m_lastFailure)
        shellWindowsLog().error("❌ window service > %{public}s", why);
    m_lastFailure = why;
}

void ShellExtensionWindows::onWindowChanged(quint64 window, const QString &change, const QDBusMessage &message) {
    if (!fromTheExtension(message))
        return;
    m_windows.reset();
    Q_EMIT windowChanged(window, change);
    const QString notification = change == u"position" ? QStringLiteral("AXWindowMoved")
                                 : change == u"size"   ? QStringLiteral("AXWindowResized")
                                                       : QString();
    if (notification.isEmpty())
        return;
    // Asked now, so that whoever hears the notice reads the window's new place.
    for (const Window &each : windows().value_or(std::vector<Window>()))
        if (each.id == window) {
            Q_EMIT noticed(int(each.pid), each.title, notification);
            return;
        }
}

void ShellExtensionWindows::onFocusChanged(quint64 window, uint pid, const QDBusMessage &message) {
    if (!fromTheExtension(message))
        return;
    m_windows.reset();
    shellWindowsLog().debug("%{public}s > window %llu of pid %u", "focusChanged", window, pid);
    Q_EMIT focusChanged(window, pid);
}

}  // namespace Platform
