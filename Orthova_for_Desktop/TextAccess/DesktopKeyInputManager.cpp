#include "Orthova_for_Desktop/TextAccess/DesktopKeyInputManager.h"

#include "Orthova_for_Desktop/TextAccess/KeyPress.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Workspace/Workspace.h"

#include <algorithm>

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
const Logger &desktopKeyInputManagerLog() { return appLogger(u"KeyInputManager"); }

constexpr const char *pasteSignature = "insertWithPasteboard(_:type:)";
constexpr const char *typeSignature = "insertWithKeyEvent(_:)";

// A wait whose cancellation only ends it early.
// Where a typed piece that starts at `from` ends: at most pieceLength units on, one less
// when that would split a surrogate pair.
qsizetype pieceEnd(const QString &text, qsizetype from) {
    qsizetype end = std::min(text.size(), from + DesktopKeyInputManager::pieceLength);
    if (end < text.size() && end - from > 1 && text.at(end - 1).isHighSurrogate())
        --end;
    return end;
}
}  // namespace

DesktopKeyInputManager::DesktopKeyInputManager()
    : m_blockingPause([](std::chrono::microseconds duration) { TaskClock::shared()->blockFor(duration); }) {}

DesktopKeyInputManager::~DesktopKeyInputManager() { QObject::disconnect(m_handOverWatch); }

void DesktopKeyInputManager::insertWithPasteboard(const QString &text, const QString &type) {
    desktopKeyInputManagerLog().debug("🖍️ %{public}s > “%s”", pasteSignature, text);
    Pasteboard &pasteboard = Pasteboard::general();
    if (!m_pasteboardContentBackup)
        m_pasteboardContentBackup = pasteboard.copiedItems();
    m_lastPasteChangeCount = pasteboard.setString(text, type);
    recordOwnChangeCount(m_lastPasteChangeCount);
    holdFrontmostUntilHandedOut();
    pressKey(KeyCode::v, KeyEventFlag::command);
    scheduleRestore();
}

// The application pastes by asking us for the clipboard and waiting for it; it answers no
// accessibility request meanwhile, and a request of ours would keep us from handing it over.
void DesktopKeyInputManager::holdFrontmostUntilHandedOut() {
    const std::optional<RunningApplication> frontmost = Workspace::shared()->frontmostApplication();
    if (!frontmost)
        return;
    const pid_t pid = frontmost->processIdentifier();
    AXBackend::shared()->holdRequests(pid, restoreDelay);
    QObject::disconnect(m_handOverWatch);
    m_handOverWatch = QObject::connect(&Pasteboard::general(), &Pasteboard::handedOut, &Pasteboard::general(),
                                       [this, pid, count = m_lastPasteChangeCount](qint64 handed) {
                                           if (handed != count)
                                               return;
                                           QObject::disconnect(m_handOverWatch);
                                           AXBackend::shared()->releaseRequests(pid);
                                       });
}

void DesktopKeyInputManager::recordOwnChangeCount(qint64 changeCount) {
    m_ownPasteboardChangeCounts.insert(changeCount);
    if (m_ownPasteboardChangeCounts.size() <= ownChangeCountLimit)
        return;
    QList<qint64> counts = m_ownPasteboardChangeCounts.values();
    std::sort(counts.begin(), counts.end());
    m_ownPasteboardChangeCounts = QSet<qint64>(counts.end() - ownChangeCountLimit, counts.end());
}

void DesktopKeyInputManager::scheduleRestore() {
    if (m_pasteboardRestoreTask)
        m_pasteboardRestoreTask->cancel();
    const CancellationSource source;
    m_pasteboardRestoreTask = source;
    startOnMainActor([weak = weak_from_this(), token = source.token()]() -> QCoro::Task<void> {
        co_await pauseFor(restoreDelay, token);
        if (const std::shared_ptr<DesktopKeyInputManager> self = weak.lock())
            self->restorePasteboard(token);
    });
}

void DesktopKeyInputManager::restorePasteboard(const CancellationToken &token) {
    if (!m_pasteboardContentBackup) {
        desktopKeyInputManagerLog().info("🖍️ %{public}s > No backup data > nothing to restore", pasteSignature);
        return;
    }
    if (token.isCancelled()) {
        desktopKeyInputManagerLog().debug("🖍️ %{public}s > Restore Cancelled", pasteSignature);
        return;
    }
    Pasteboard &pasteboard = Pasteboard::general();
    // Someone copied after our paste: theirs is the newer content, so ours is not put back.
    if (pasteboard.changeCount() != m_lastPasteChangeCount) {
        m_pasteboardContentBackup.reset();
        desktopKeyInputManagerLog().info("🖍️ %{public}s > Pasteboard changed since paste > not restored",
                                         pasteSignature);
        return;
    }
    pasteboard.writeItems(*m_pasteboardContentBackup);
    m_pasteboardContentBackup.reset();
    desktopKeyInputManagerLog().info("🖍️ %{public}s > Pasteboard restored", pasteSignature);
}

void DesktopKeyInputManager::insertWithKeyEvent(const QString &text) {
    const std::shared_ptr<KeyEventPoster> poster = KeyEventPoster::shared();
    std::optional<KeyEvent> event = poster->createKeyboardEvent(KeyCode::space, KeyEventType::keyDown, false);
    if (!event) {
        desktopKeyInputManagerLog().error("🖍️ %{public}s > failed to create keyEvent", typeSignature);
        return;
    }
    desktopKeyInputManagerLog().debug("🖍️ %{public}s > “%s”", typeSignature, text);
    for (qsizetype position = 0; position < text.size();) {
        const qsizetype end = pieceEnd(text, position);
        event->unicodeString = text.mid(position, end - position);
        poster->post(*event);
        event->type = KeyEventType::keyUp;
        poster->post(*event);
        event->type = KeyEventType::keyDown;
        m_blockingPause(4ms);
        position = end;
    }
}

QCoro::Task<void> DesktopKeyInputManager::moveCursor(int64_t count) {
    for (int64_t press = 0; press < std::abs(count); ++press)
        pressKey(count > 0 ? KeyCode::rightArrow : KeyCode::leftArrow);
    co_await pauseFor(10ms);
}

QCoro::Task<void> DesktopKeyInputManager::extendSelection(int64_t count) {
    if (count == 0)
        co_return;
    for (int64_t press = 0; press < std::abs(count); ++press)
        pressKey(count > 0 ? KeyCode::rightArrow : KeyCode::leftArrow, KeyEventFlag::shift);
    co_await pauseFor(10ms);
}

QCoro::Task<void> DesktopKeyInputManager::pressPageUp() {
    pressKey(KeyCode::pageUp);
    co_await pauseFor(100ms);
}

}  // namespace Orthova
