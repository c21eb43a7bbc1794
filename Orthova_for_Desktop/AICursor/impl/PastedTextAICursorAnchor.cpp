#include "Orthova_for_Desktop/AICursor/impl/PastedTextAICursorAnchor.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorCore.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorLog.h"
#include "Orthova_for_Desktop/AppGroup/ElectronApps.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/TextAccess/TextPartRanges.h"
#include "Orthova_for_Desktop/Utilities/Emoji.h"
#include "Orthova_for_Desktop/Utilities/GeometryDescriptions.h"
#include "ScreenOverlay/ScreenInfo.h"

namespace Orthova {

using namespace Platform;

namespace {
const Logger &pastedTextAnchorLog() { return aiCursorLogger(u"PastedTextAICursorAnchor"); }
}  // namespace

PastedTextAICursorAnchor::PastedTextAICursorAnchor(AICursorCore &aiCursorWillChange)
    : AICursorAnchor(aiCursorWillChange), m_cursor(aiCursorWillChange) {}

std::optional<DetectedPaste> PastedTextAICursorAnchor::activePaste() const {
    const auto *provider = dynamic_cast<const PasteAnchoredContentProvider *>(m_cursor.activeContentProvider());
    return provider ? provider->pendingPaste() : std::nullopt;
}

std::optional<TextRange> PastedTextAICursorAnchor::positionIdentity() const {
    const std::optional<DetectedPaste> paste = activePaste();
    return paste ? std::optional(paste->range) : std::nullopt;
}

void PastedTextAICursorAnchor::positionTriggers() {
    AICursorAnchor::positionTriggers();
    followTextMovements();
}

PositionMemory::Snapshot PastedTextAICursorAnchor::snapshot(const DetectedPaste &paste) const {
    PositionMemory::Snapshot snapshot;
    snapshot.changes = changes();
    snapshot.element = paste.element;
    snapshot.range = paste.range;
    snapshot.editSequence = paste.editSequence;
    if (const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value())
        snapshot.bundleID = focus->app.appInfo.bundleID;
    return snapshot;
}

std::optional<CSM::CSMRect> PastedTextAICursorAnchor::computePosition() {
    if (!dynamic_cast<const PasteAnchoredContentProvider *>(m_cursor.activeContentProvider()))
        return std::nullopt;
    const std::optional<DetectedPaste> paste = activePaste();
    if (!paste)
        return readPosition();
    const auto lastCharacter = [&]() -> std::optional<QRectF> {
        if (paste->range.length < 1)
            return std::nullopt;
        return AccessibilityExtensions::bounds(paste->element,
                                               TextRange{paste->range.location + paste->range.length - 1, 1});
    };
    return m_memory.position(snapshot(*paste), lastCharacter, [this](bool logs) { return readPosition(logs); });
}

std::optional<CSM::CSMRect> PastedTextAICursorAnchor::readPosition(bool logs) {
    if (!dynamic_cast<const PasteAnchoredContentProvider *>(m_cursor.activeContentProvider()))
        return std::nullopt;
    const Logger *log = logs ? &pastedTextAnchorLog() : nullptr;
    const std::optional<DetectedPaste> paste = activePaste();
    if (!paste) {
        if (log)
            log->debug("computePosition nil: no pendingPaste");
        return std::nullopt;
    }
    if (paste->range.length < 1) {
        if (log)
            log->debug("computePosition nil: empty paste range");
        return std::nullopt;
    }
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    const QString bundleID = focus ? focus->app.appInfo.bundleID : QString();
    const bool isElectron = focus && electronApps.contains(bundleID);
    const double pad = isElectron ? 4 : 0;
    const std::optional<QRectF> caret =
        isElectron ? electronCaret(*paste, bundleID, pad, log) : nativeCaret(*paste, bundleID, pad, log);
    const QString app = focus ? bundleID : QStringLiteral("nil");
    if (!caret) {
        if (log)
            log->debug("🎯 computePosition → nil (no valid caret frame) range=%{public}s app=%{public}s",
                       paste->range.description(), app);
        return std::nullopt;
    }
    if (log)
        log->debug("🎯 computePosition → %{public}s range=%{public}s app=%{public}s", logDescription(*caret),
                   paste->range.description(), app);
    return CSM::CSMRect{*caret, ScreenOverlay::accessibilitySpace()};
}

std::optional<QRectF> PastedTextAICursorAnchor::nativeCaret(const DetectedPaste &paste, const QString &bundleID,
                                                            double verticalPad, const Logger *log) {
    const std::optional<std::vector<QRectF>> lines = AccessibilityExtensions::lineBounds(paste.element, paste.range);
    if (!lines) {
        if (log)
            log->debug("🎯 native caret nil: multiLineBounds nil range=%{public}s", paste.range.description());
        return std::nullopt;
    }
    if (log)
        log->debug("🎯 native caret: %ld line(s) for range=%{public}s", qint64(lines->size()),
                   paste.range.description());
    const ContainerFrame container =
        ContainerFrame::of(paste.element, bundleID.isEmpty() ? std::nullopt : std::optional(bundleID));
    for (std::size_t tried = 1; tried <= lines->size(); ++tried) {
        const QString label = QStringLiteral("line[-%1]").arg(tried);
        if (const std::optional<QRectF> frame =
                caretFrame(container, label, (*lines)[lines->size() - tried], verticalPad, log))
            return frame;
    }
    return std::nullopt;
}

std::optional<QRectF> PastedTextAICursorAnchor::electronCaret(const DetectedPaste &paste, const QString &bundleID,
                                                              double verticalPad, const Logger *log) {
    const QList<ContentParser::TextPart> parts = Checker::shared()->outcome().value().parsedTree.allTextParts();
    const TextRange located = nearestOccurrence(paste.text, paste.range, parts);
    const QList<ContentParser::TextPart> touched = textParts(located, parts);
    if (touched.isEmpty()) {
        if (log)
            log->debug("🎯 electron caret nil: no endTextPart yet | range=%{public}s parsedTextParts=%ld",
                       located.description(), qint64(parts.size()));
        return std::nullopt;
    }
    const ContentParser::TextPart &endPart = touched.last();
    const int64_t lastCharacter = located.location + located.length - endPart.elementRange().location - 1;
    // A quiet read leaves the probe to the next read that logs.
    if (log && m_lastEmojiProbeEditSequence != paste.editSequence) {
        m_lastEmojiProbeEditSequence = paste.editSequence;
        const QString value = AccessibilityExtensions::plainTextValue(paste.element);
        const ContentParser::TextPart &lastPart = parts.last();
        log->debug(
            "🎯🔬 emoji space probe: axValueLen=%ld axEmoji=%ld parserElementLen=%ld parserParsedLen=%ld "
            "textParts=%ld pasteRange=%{public}s endPartElementRange=%{public}s lastCharLoc=%ld",
            qint64(value.size()), qint64(emojiCount(value)),
            lastPart.elementRange().location + lastPart.elementRange().length,
            lastPart.parsedRange().location + lastPart.parsedRange().length, qint64(parts.size()),
            paste.range.description(), endPart.elementRange().description(), lastCharacter);
    }
    const std::optional<QRectF> raw = AccessibilityExtensions::bounds(endPart.element(), {lastCharacter, 1});
    if (!raw) {
        if (log)
            log->debug(
                "🎯 electron caret nil: bounds(fromRange:) returned nil | endPart.elementRange=%{public}s "
                "lastCharLoc=%ld parsedTextParts=%ld",
                endPart.elementRange().description(), lastCharacter, qint64(parts.size()));
        return std::nullopt;
    }
    if (log)
        log->debug(
            "🎯 electron caret raw: lastChar=%{public}s endPart.elementRange=%{public}s lastCharLoc=%ld "
            "parsedTextParts=%ld",
            logDescription(*raw), endPart.elementRange().description(), lastCharacter, qint64(parts.size()));
    return caretFrame(ContainerFrame::of(paste.element, bundleID), QStringLiteral("electron-lastChar"), *raw,
                      verticalPad, log);
}

std::optional<QRectF> PastedTextAICursorAnchor::caretFrame(const ContainerFrame &container, const QString &label,
                                                           const QRectF &rect, double verticalPad, const Logger *log) {
    const QRectF fixed(rect.x(), rect.y() - verticalPad, rect.width(), rect.height() + verticalPad);
    const bool hasSize = fixed.width() > 0 && fixed.height() > 0;
    if (hasSize && container.admits(fixed)) {
        if (log)
            log->debug("🎯 caretFrame ✅ [%{public}s] → %{public}s", label, logDescription(fixed));
        return fixed;
    }
    if (!log)
        return std::nullopt;
    log->debug(
        "🎯 caretFrame skip [%{public}s]: outside editor | raw=%{public}s fixed=%{public}s "
        "hasSize=%{bool}d container=%{public}s",
        label, logDescription(rect), logDescription(fixed), hasSize, container.description());
    return std::nullopt;
}

}  // namespace Orthova

#include "moc_PastedTextAICursorAnchor.cpp"
