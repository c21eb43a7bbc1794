#include "Platform/Pasteboard/Wayland/DataControlPaste.h"

#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/Wayland/CompositorWindowList.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Pasteboard/Wayland/RemoteDesktopKeyboard.h"
#include "Platform/Pasteboard/Wayland/impl/DataControlClipboard.h"
#include "Platform/Pasteboard/Wayland/impl/VirtualKeyboard.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Wayland/WaylandConnection.h"

#include <xkbcommon/xkbcommon-keysyms.h>

namespace Platform {

namespace {
const Logger &dataControlPasteLog() { return platformLogger(u"DataControlPaste"); }

// The types plain text goes by on Wayland and, through XWayland, on X11.
ClipboardContents plainText(const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    return {{"text/plain;charset=utf-8", utf8},
            {"text/plain", utf8},
            {"UTF8_STRING", utf8},
            {"TEXT", utf8},
            {"STRING", utf8}};
}
}  // namespace

std::shared_ptr<DataControlPaste> DataControlPaste::create(std::shared_ptr<WaylandConnection> connection,
                                                           std::shared_ptr<CompositorWindowList> windows,
                                                           std::shared_ptr<UserDefaults> settings) {
    std::unique_ptr<DataControlClipboard> clipboard = connection ? DataControlClipboard::create(*connection) : nullptr;
    if (!clipboard || !windows) {
        dataControlPasteLog().notice("%{public}s > the compositor offers no data control: no paste into native windows",
                                     "create()");
        return nullptr;
    }
    // Plugged in now: the keys of a keyboard that just came are lost until its map has reached
    // the window in front (as wtype's first one is). The portal's keyboard is asked for by the
    // first paste that needs it: the desktop shows its session while it lasts.
    std::unique_ptr<PasteKeys> keys = VirtualKeyboard::create(*connection);
    if (!keys)
        keys = std::make_unique<RemoteDesktopKeyboard>(QDBusConnection::sessionBus(), std::move(settings));
    return std::shared_ptr<DataControlPaste>(
        new DataControlPaste(std::move(connection), std::move(windows), std::move(clipboard), std::move(keys)));
}

DataControlPaste::DataControlPaste(std::shared_ptr<WaylandConnection> connection,
                                   std::shared_ptr<CompositorWindowList> windows,
                                   std::unique_ptr<DataControlClipboard> clipboard, std::unique_ptr<PasteKeys> keys)
    : m_connection(std::move(connection)),
      m_windows(std::move(windows)),
      m_clipboard(std::move(clipboard)),
      m_keyboard(std::move(keys)) {}

DataControlPaste::~DataControlPaste() {
    if (m_restoreTimer)
        TaskClock::shared()->cancel(m_restoreTimer);
}

std::optional<std::int64_t> DataControlPaste::nativeWindowInFront() {
    m_windows->refresh();
    const std::optional<CompositorWindow> focused = m_windows->focusedWindow();
    if (!focused || focused->xwayland)
        return std::nullopt;
    return focused->id;
}

bool DataControlPaste::stillInFront(std::int64_t window) {
    if (!m_windows->refresh())
        return false;
    const std::optional<CompositorWindow> focused = m_windows->focusedWindow();
    return focused && focused->id == window;
}

ClipboardPaste::Outcome DataControlPaste::paste(const QString &text, std::int64_t window) {
    static constexpr const char *signature = "paste(_:window:)";
    if (!stillInFront(window)) {
        dataControlPasteLog().notice("%{public}s > another window came to the front > nothing typed", signature);
        return Outcome::focusMoved;
    }
    if (m_keyboard && !m_keyboard->ready() && m_keyboard->askFor()) {
        dataControlPasteLog().info("%{public}s > the keyboard is asked for first", signature);
        m_keysAskedFor = window;
        return Outcome::keysAsked;
    }
    if (!m_keyboard || !m_keyboard->ready()) {
        dataControlPasteLog().error("❌ %{public}s > no keyboard to paste with%{public}s", signature,
                                    m_keyboard ? " (not granted)" : "");
        return Outcome::failed;
    }
    // A paste within the last one's second keeps what the user had before the first.
    if (!m_backup)
        m_backup = m_clipboard->read(readTimeout);
    m_clipboard->set(plainText(text));
    m_connection->roundtrip();
    if (!stillInFront(window)) {
        restore();
        dataControlPasteLog().notice("%{public}s > another window came to the front > nothing typed", signature);
        return Outcome::focusMoved;
    }
    // The window asks us for the clipboard and waits; a request of ours to it meanwhile would
    // wait for it in turn.
    const std::optional<CompositorWindow> focused = m_windows->focusedWindow();
    const pid_t pid = focused ? focused->pid : 0;
    if (pid > 0) {
        AXBackend::shared()->holdRequests(pid, restoreDelay);
        m_clipboard->onHandedOut = [this, pid] {
            m_clipboard->onHandedOut = nullptr;
            AXBackend::shared()->releaseRequests(pid);
        };
    }
    if (!m_keyboard->pressWithControl(XKB_KEY_v)) {
        restore();
        dataControlPasteLog().error("❌ %{public}s > the keyboard map has no Control+V", signature);
        return Outcome::failed;
    }
    scheduleRestore();
    return Outcome::pasted;
}

QCoro::Task<bool> DataControlPaste::keysAnswered() {
    return grantedWithTheFocusBack(
        [this]() -> QCoro::Task<bool> { co_return m_keyboard &&co_await m_keyboard->answered(); },
        std::exchange(m_keysAskedFor, std::nullopt), [this](std::int64_t window) { return stillInFront(window); });
}

void DataControlPaste::scheduleRestore() {
    if (m_restoreTimer)
        TaskClock::shared()->cancel(m_restoreTimer);
    m_restoreTimer = TaskClock::shared()->schedule(restoreDelay, this, [this] {
        m_restoreTimer = 0;
        restore();
    });
}

void DataControlPaste::restore() {
    // The pastes are done: a keyboard asked for goes a while later (the desktop shows it while it lasts).
    if (m_keyboard)
        m_keyboard->release();
    std::optional<ClipboardContents> backup = std::exchange(m_backup, std::nullopt);
    // Someone copied since our paste: theirs is the newer content.
    if (!backup || !m_clipboard->holdsOwn())
        return;
    m_clipboard->set(std::move(*backup));
    dataControlPasteLog().info("%{public}s > clipboard restored", "restore()");
}

}  // namespace Platform

#include "moc_DataControlPaste.cpp"
