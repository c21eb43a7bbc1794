#pragma once

#include "Platform/Pasteboard/ClipboardPaste.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {

class PasteKeys;
class ShellExtensionWindows;

// Pasting into GNOME Shell's native windows: the text onto the clipboard through the program's
// Shell extension (mutter takes a clipboard from the focused client only), Control+V through
// the desktop portal's remote desktop keyboard (asked for by the first paste that needs it, and
// given up with the clipboard's return), and the shell's focus, read again before the text goes
// onto the clipboard and before the key, to type only into the window that was in front when
// the write started. The clipboard's text comes back a second later, unless someone else put
// something there meanwhile. Main thread.
class ShellClipboardPaste final : public QObject, public ClipboardPaste {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds restoreDelay{1000};

    // nativeInFront: whether the application in front draws on no XWayland window (an XWayland
    // window takes the X display's keys).
    ShellClipboardPaste(std::shared_ptr<ShellExtensionWindows> windows, std::unique_ptr<PasteKeys> keys,
                        std::function<bool()> nativeInFront);
    ~ShellClipboardPaste() override;

    std::optional<std::int64_t> nativeWindowInFront() override;
    Outcome paste(const QString &text, std::int64_t window) override;
    QCoro::Task<bool> keysAnswered() override;

private:
    bool stillInFront(std::int64_t window);
    void scheduleRestore();
    void restore();

    std::shared_ptr<ShellExtensionWindows> m_windows;
    std::unique_ptr<PasteKeys> m_keys;
    std::function<bool()> m_nativeInFront;
    // What the clipboard held before our paste, until it is put back, and what we put there.
    std::optional<QString> m_backup;
    QString m_pasted;
    std::uint64_t m_restoreTimer = 0;
    // The window the keys were last asked for.
    std::optional<std::int64_t> m_keysAskedFor;
};

}  // namespace Platform
