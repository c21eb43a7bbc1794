#include "Platform/Pasteboard/GnomeShell/ShellClipboardPaste.h"

#include "Platform/Accessibility/GnomeShell/ShellExtensionWindows.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Pasteboard/Wayland/PasteKeys.h"
#include "Platform/Tasks/TaskClock.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <utility>

namespace Platform {

namespace {
const Logger &shellClipboardPasteLog() { return platformLogger(u"ShellClipboardPaste"); }
}  // namespace

ShellClipboardPaste::ShellClipboardPaste(std::shared_ptr<ShellExtensionWindows> windows,
                                         std::unique_ptr<PasteKeys> keys, std::function<bool()> nativeInFront)
    : m_windows(std::move(windows)), m_keys(std::move(keys)), m_nativeInFront(std::move(nativeInFront)) {}

ShellClipboardPaste::~ShellClipboardPaste() {
    if (m_restoreTimer)
        TaskClock::shared()->cancel(m_restoreTimer);
}

std::optional<std::int64_t> ShellClipboardPaste::nativeWindowInFront() {
    if (!m_nativeInFront())
        return std::nullopt;
    const std::optional<quint64> focused = m_windows->focusedWindowNow();
    if (!focused || *focused == 0)
        return std::nullopt;
    return std::int64_t(*focused);
}

bool ShellClipboardPaste::stillInFront(std::int64_t window) {
    const std::optional<quint64> focused = m_windows->focusedWindowNow();
    return focused && std::int64_t(*focused) == window;
}

ClipboardPaste::Outcome ShellClipboardPaste::paste(const QString &text, std::int64_t window) {
    static constexpr const char *signature = "paste(_:window:)";
    if (!stillInFront(window)) {
        shellClipboardPasteLog().notice("%{public}s > another window came to the front > nothing typed", signature);
        return Outcome::focusMoved;
    }
    if (m_keys && !m_keys->ready() && m_keys->askFor()) {
        shellClipboardPasteLog().info("%{public}s > the keyboard is asked for first", signature);
        m_keysAskedFor = window;
        return Outcome::keysAsked;
    }
    if (!m_keys || !m_keys->ready()) {
        shellClipboardPasteLog().error("❌ %{public}s > no keyboard to paste with%{public}s", signature,
                                       m_keys ? " (not granted)" : "");
        return Outcome::failed;
    }
    // A paste within the last one's second keeps what the user had before the first.
    if (!m_backup) {
        m_backup = m_windows->clipboard();
        if (!m_backup) {
            shellClipboardPasteLog().error("❌ %{public}s > the clipboard could not be read > nothing typed", signature);
            return Outcome::failed;
        }
    }
    if (!m_windows->setClipboard(text)) {
        m_backup.reset();
        shellClipboardPasteLog().error("❌ %{public}s > the clipboard took no text > nothing typed", signature);
        return Outcome::failed;
    }
    m_pasted = text;
    if (!stillInFront(window)) {
        restore();
        shellClipboardPasteLog().notice("%{public}s > another window came to the front > nothing typed", signature);
        return Outcome::focusMoved;
    }
    if (!m_keys->pressWithControl(XKB_KEY_v)) {
        restore();
        shellClipboardPasteLog().error("❌ %{public}s > the keyboard pressed no Control+V", signature);
        return Outcome::failed;
    }
    scheduleRestore();
    return Outcome::pasted;
}

QCoro::Task<bool> ShellClipboardPaste::keysAnswered() {
    return grantedWithTheFocusBack([this]() -> QCoro::Task<bool> { co_return m_keys &&co_await m_keys->answered(); },
                                   std::exchange(m_keysAskedFor, std::nullopt),
                                   [this](std::int64_t window) { return stillInFront(window); });
}

void ShellClipboardPaste::scheduleRestore() {
    if (m_restoreTimer)
        TaskClock::shared()->cancel(m_restoreTimer);
    m_restoreTimer = TaskClock::shared()->schedule(restoreDelay, this, [this] {
        m_restoreTimer = 0;
        restore();
    });
}

void ShellClipboardPaste::restore() {
    // The pastes are done: a keyboard asked for goes a while later (the desktop shows it while it lasts).
    if (m_keys)
        m_keys->release();
    const std::optional<QString> backup = std::exchange(m_backup, std::nullopt);
    // Someone copied since our paste: theirs is the newer content.
    if (!backup || m_windows->clipboard() != m_pasted)
        return;
    if (m_windows->setClipboard(*backup))
        shellClipboardPasteLog().info("%{public}s > clipboard restored", "restore()");
}

}  // namespace Platform

#include "moc_ShellClipboardPaste.cpp"
