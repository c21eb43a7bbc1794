#include "Orthova_for_Desktop/PasteDetection/DesktopClipboardObserver.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "Orthova_for_Desktop/PasteDetection/PasteboardSource.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/Workspace/Workspace.h"
#include "ScreenOverlay/DisplayLinkTimer.h"

namespace PasteDetection {

using namespace Orthova;
using Platform::Pasteboard;

void DesktopClipboardObserver::start() {
    if (std::exchange(m_started, true))
        return;
    ScreenOverlay::DisplayLinkTimer::schedule(this, pollsPerSecond, [this] { poll(); });
}

QString DesktopClipboardObserver::normalizingLineBreaks(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

std::optional<QString> DesktopClipboardObserver::windowTitle() const {
    if (titleSuppressionProvider && titleSuppressionProvider())
        return std::nullopt;
    const std::optional<Platform::AXUIElement> window = AccessibilityExtensions::systemFocusedWindow();
    return window ? AccessibilityExtensions::title(*window) : std::nullopt;
}

void DesktopClipboardObserver::poll() {
    Pasteboard &pasteboard = Pasteboard::general();
    const qint64 changeCount = pasteboard.changeCount();
    if (m_lastChangeCount == changeCount)
        return;
    const std::optional<QString> title = windowTitle();
    const bool isOwnWrite = ownWriteProvider && ownWriteProvider(changeCount);
    // The reads below may let the event loop turn, so the count is taken again right before them.
    const qint64 readCount = pasteboard.changeCount();
    const QString text = normalizingLineBreaks(pasteboard.text());
    std::optional<FrontmostApplication> frontmost;
    if (const std::optional<Platform::RunningApplication> application =
            Platform::Workspace::shared()->frontmostApplication())
        frontmost = FrontmostApplication{application->bundleIdentifier(), application->localizedName()};
    const PasteboardSnapshot::Source source = pasteboardSource(pasteboard.copiedItems(), frontmost, title);
    m_lastChangeCount = readCount;
    Q_EMIT snapshotTaken({readCount, isOwnWrite, text, source});
}

}  // namespace PasteDetection
