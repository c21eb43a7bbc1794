#pragma once

#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/Tasks/Cancellation.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

// Types and pastes through the process's KeyEventPoster and the general pasteboard, and puts
// the user's pasteboard content back a second after the last of a run of pastes, unless the
// pasteboard changed since that paste. Main actor.
class DesktopKeyInputManager final : public KeyInputManager,
                                     public std::enable_shared_from_this<DesktopKeyInputManager> {
public:
    // How a typed piece waits for the host to take it in; it blocks the calling thread.
    using BlockingPause = std::function<void(std::chrono::microseconds)>;

    // The largest number of own change counts kept.
    static constexpr qsizetype ownChangeCountLimit = 100;
    // Typed text goes out in pieces of at most this many UTF-16 units.
    static constexpr qsizetype pieceLength = 20;
    // How long after the last paste the user's content is put back.
    static constexpr std::chrono::milliseconds restoreDelay{1000};

    DesktopKeyInputManager();
    ~DesktopKeyInputManager() override;

    QSet<qint64> ownPasteboardChangeCounts() const override { return m_ownPasteboardChangeCounts; }
    void insertWithPasteboard(const QString &text, const QString &type = QStringLiteral("text/plain")) override;
    void insertWithKeyEvent(const QString &text) override;
    QCoro::Task<void> moveCursor(int64_t count) override;
    QCoro::Task<void> extendSelection(int64_t count) override;
    QCoro::Task<void> pressPageUp() override;

    // Replaces the 4 ms pause after each typed piece (tests and benchmarks).
    void setBlockingPause(BlockingPause pause) { m_blockingPause = std::move(pause); }
    // Whether a backup of the user's pasteboard waits to be restored.
    bool hasPasteboardBackup() const { return m_pasteboardContentBackup.has_value(); }

private:
    void recordOwnChangeCount(qint64 changeCount);
    // Holds the accessibility requests to the application in front until it has taken the
    // pasteboard's contents, or until the restore.
    void holdFrontmostUntilHandedOut();
    void scheduleRestore();
    void restorePasteboard(const Platform::CancellationToken &token);

    BlockingPause m_blockingPause;
    std::optional<Platform::CancellationSource> m_pasteboardRestoreTask;
    std::optional<QList<Platform::PasteboardItem>> m_pasteboardContentBackup;
    QSet<qint64> m_ownPasteboardChangeCounts;
    // The change count of the last paste; a later one means someone else wrote.
    qint64 m_lastPasteChangeCount = -1;
    QMetaObject::Connection m_handOverWatch;
};

}  // namespace Orthova
