#pragma once

#include "Platform/Pasteboard/ClipboardPaste.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace Platform {

class DataControlClipboard;
class CompositorWindowList;
class PasteKeys;
class UserDefaults;
class WaylandConnection;

// Pasting into the native windows of a compositor that lists its windows (sway, KWin): the
// clipboard through wlr-data-control, Control+V through a virtual keyboard of ours (plugged in
// from the start, with the seat's own keyboard map, so that XWayland's map stays the user's) or,
// where the compositor offers none (KWin), the desktop portal's remote desktop keyboard (asked
// for as this is made: the portal asks the user once), and the compositor's focus, read again
// before the text goes onto the clipboard and before the key, to type only into the window that
// was in front when the write started. The clipboard's contents come back a second later (or
// once the window read ours), unless someone else put something there meanwhile. Main thread.
class DataControlPaste final : public QObject, public ClipboardPaste {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds restoreDelay{1000};
    static constexpr std::chrono::milliseconds readTimeout{250};

    // Nothing where the compositor offers no data control. The portal's grant is kept in
    // `settings`, where given.
    static std::shared_ptr<DataControlPaste> create(std::shared_ptr<WaylandConnection> connection,
                                                    std::shared_ptr<CompositorWindowList> windows,
                                                    std::shared_ptr<UserDefaults> settings = nullptr);
    ~DataControlPaste() override;

    std::optional<std::int64_t> nativeWindowInFront() override;
    Outcome paste(const QString &text, std::int64_t window) override;
    QCoro::Task<bool> keysAnswered() override;

private:
    DataControlPaste(std::shared_ptr<WaylandConnection> connection, std::shared_ptr<CompositorWindowList> windows,
                     std::unique_ptr<DataControlClipboard> clipboard, std::unique_ptr<PasteKeys> keys);
    bool stillInFront(std::int64_t window);
    void scheduleRestore();
    void restore();

    std::shared_ptr<WaylandConnection> m_connection;
    std::shared_ptr<CompositorWindowList> m_windows;
    std::unique_ptr<DataControlClipboard> m_clipboard;
    std::unique_ptr<PasteKeys> m_keyboard;
    // What the clipboard held before our paste, until it is put back.
    std::optional<std::vector<std::pair<QByteArray, QByteArray>>> m_backup;
    std::uint64_t m_restoreTimer = 0;
    // The window the keys were last asked for.
    std::optional<std::int64_t> m_keysAskedFor;
};

}  // namespace Platform
