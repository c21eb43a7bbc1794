#pragma once

#include "Platform/Accessibility/Wayland/CompositorWindowList.h"
#include "Platform/Accessibility/Wayland/KWinWindowReport.h"

#include <QDBusConnection>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace Platform {

class KWinScriptLoader;
class KWinScriptReceiver;

// KWin's windows, native and XWayland's alike, as our KWin script pushes them over the session
// bus: where each lies, whose it is, who decorates it, and which one is active. Nothing is
// polled; a KWin that goes takes every window with it (no origin is better than a wrong one),
// and one that comes gets the script again. placesWindows is false from a refusal or a KWin
// that went until the script runs again. Main thread.
class KWinScriptWindows final : public CompositorWindowList {
    Q_OBJECT
public:
    // The program's name for its script in KWin: one program per session, so a copy a crash
    // left behind is replaced.
    static constexpr char programsScriptName[] = "orthova-windows";

    // Exports the receiver on the bus and loads the script (written to `scriptPath`) into the
    // KWin there, named `scriptName`. Nothing when no KWin owns its name or the receiver cannot
    // be exported.
    static std::shared_ptr<KWinScriptWindows> start(
        QDBusConnection bus, const QString &scriptPath,
        const QString &scriptName = QString::fromLatin1(programsScriptName));
    // Where the script goes in the user's data folder.
    static QString defaultScriptPath();
    ~KWinScriptWindows() override;

    std::optional<ToplevelGeometry> toplevelGeometry(pid_t pid, const QString &title) override;

    const std::vector<CompositorWindow> &windows() const override { return m_windows; }
    // A KWin script hears no calls: KWin alone brings a window to the front.
    bool focusProcess(pid_t) override { return false; }
    // KWin tells of every change as it happens.
    bool refresh() override { return placesWindows.value(); }

private:
    KWinScriptWindows(QDBusConnection bus, const QString &scriptPath, const QString &scriptName);
    void reported(const KWinWindowReport &report);
    void closed(const QString &id);
    void activated(const QString &id);
    void forgetAll();
    void rebuild();

    QDBusConnection m_bus;
    KWinScriptReceiver *m_receiver = nullptr;
    std::unique_ptr<KWinScriptLoader> m_loader;
    std::vector<KWinWindowReport> m_reports;
    // What matching reads: the reports' windows, the active one focused.
    std::vector<CompositorWindow> m_windows;
    QString m_activeId;
    std::int64_t m_nextId = 1;
};

}  // namespace Platform
