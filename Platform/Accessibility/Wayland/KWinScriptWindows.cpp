#include "Platform/Accessibility/Wayland/KWinScriptWindows.h"

#include "Platform/Accessibility/Wayland/KWinWindowsScript.h"
#include "Platform/Accessibility/Wayland/impl/KWinScriptLoader.h"
#include "Platform/Accessibility/Wayland/impl/KWinScriptReceiver.h"
#include "Platform/Logging/PlatformLog.h"

#include <QDBusConnectionInterface>
#include <QStandardPaths>

#include <algorithm>

namespace Platform {

namespace {
const Logger &kwinWindowsLog() { return platformLogger(u"KWinScriptWindows"); }
}  // namespace

QString KWinScriptWindows::defaultScriptPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orthova/kwin/windows.js");
}

std::shared_ptr<KWinScriptWindows> KWinScriptWindows::start(QDBusConnection bus, const QString &scriptPath,
                                                            const QString &scriptName) {
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(QString::fromLatin1(KWinScriptLoader::kwinService)).value()) {
        kwinWindowsLog().error("❌ %{public}s > no KWin on the session bus", "start()");
        return nullptr;
    }
    std::shared_ptr<KWinScriptWindows> windows(new KWinScriptWindows(bus, scriptPath, scriptName));
    if (!bus.registerObject(QString::fromLatin1(kwinWindowsPath), windows->m_receiver,
                            QDBusConnection::ExportScriptableSlots)) {
        kwinWindowsLog().error("❌ %{public}s > cannot export %{public}s: %{public}s", "start()",
                               QString::fromLatin1(kwinWindowsPath), bus.lastError().message());
        return nullptr;
    }
    windows->m_loader->load();
    return windows;
}

KWinScriptWindows::KWinScriptWindows(QDBusConnection bus, const QString &scriptPath, const QString &scriptName)
    : m_bus(std::move(bus)),
      m_receiver(new KWinScriptReceiver(this)),
      m_loader(
          std::make_unique<KWinScriptLoader>(m_bus, scriptPath, scriptName, kwinWindowsScript(m_bus.baseService()))) {
    m_receiver->trustCaller(m_loader->kwinOwner());
    connect(m_receiver, &KWinScriptReceiver::reported, this, &KWinScriptWindows::reported);
    connect(m_receiver, &KWinScriptReceiver::closed, this, &KWinScriptWindows::closed);
    connect(m_receiver, &KWinScriptReceiver::activated, this, &KWinScriptWindows::activated);
    connect(m_receiver, &KWinScriptReceiver::refusedReport, this, &KWinScriptWindows::closed);
    connect(m_loader.get(), &KWinScriptLoader::kwinChanged, this, [this](const QString &owner) {
        m_receiver->trustCaller(owner);
        forgetAll();
    });
    connect(m_loader.get(), &KWinScriptLoader::loaded, this, [this] { placesWindows.set(true); });
    connect(m_loader.get(), &KWinScriptLoader::failed, this, [this] { forgetAll(); });
}

KWinScriptWindows::~KWinScriptWindows() { m_bus.unregisterObject(QString::fromLatin1(kwinWindowsPath)); }

void KWinScriptWindows::reported(const KWinWindowReport &report) {
    const auto known = std::find_if(m_reports.begin(), m_reports.end(),
                                    [&](const KWinWindowReport &candidate) { return candidate.id == report.id; });
    KWinWindowReport updated = report;
    updated.window.id = known == m_reports.end() ? m_nextId++ : known->window.id;
    if (known == m_reports.end()) {
        m_reports.push_back(updated);
    } else {
        const CompositorWindow before = std::exchange(*known, updated).window;
        const CompositorWindow &after = updated.window;
        if (before.geometry.topLeft() != after.geometry.topLeft())
            Q_EMIT noticed(int(after.pid), after.title, QStringLiteral("AXWindowMoved"), after.geometry);
        if (before.geometry.size() != after.geometry.size())
            Q_EMIT noticed(int(after.pid), after.title, QStringLiteral("AXWindowResized"), after.geometry);
        if (before.visible && !after.visible)
            Q_EMIT noticed(int(after.pid), after.title, QStringLiteral("AXWindowMiniaturized"), after.geometry);
    }
    rebuild();
}

void KWinScriptWindows::closed(const QString &id) {
    if (id == m_activeId)
        m_activeId.clear();
    std::erase_if(m_reports, [&](const KWinWindowReport &report) { return report.id == id; });
    rebuild();
}

void KWinScriptWindows::activated(const QString &id) {
    // KWin clears its active window while one it does not manage has the pointer's click (the
    // program's cards, XWayland's override-redirect windows): the window in front stays.
    if (id.isEmpty())
        return;
    m_activeId = id;
    rebuild();
}

void KWinScriptWindows::forgetAll() {
    m_reports.clear();
    m_activeId.clear();
    rebuild();
    placesWindows.set(false);
}

void KWinScriptWindows::rebuild() {
    const std::optional<CompositorWindow> before = focusedWindow();
    m_windows.clear();
    for (const KWinWindowReport &report : m_reports) {
        CompositorWindow window = report.window;
        window.focused = report.id == m_activeId;
        m_windows.push_back(window);
    }
    // KWin may activate a window before it reports it: the focus changes when either comes.
    const std::optional<CompositorWindow> after = focusedWindow();
    if ((before ? before->id : -1) != (after ? after->id : -1))
        Q_EMIT focusChanged(after);
}

std::optional<ToplevelGeometry> KWinScriptWindows::toplevelGeometry(pid_t pid, const QString &title) {
    const std::optional<CompositorWindow> window = matchCompositorWindow(m_windows, pid, title);
    if (!window || !window->visible)
        return std::nullopt;
    const auto report = std::find_if(m_reports.begin(), m_reports.end(), [&](const KWinWindowReport &candidate) {
        return candidate.window.id == window->id;
    });
    return ToplevelGeometry{.windowGeometry = window->geometry,
                            .buffer = report == m_reports.end() ? std::nullopt : std::optional(report->buffer),
                            .clientSideDecorated = window->clientSideDecorated};
}

}  // namespace Platform

#include "moc_KWinScriptWindows.cpp"
