#include "Orthova_for_Desktop/AICursor/impl/PasteSession.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorLog.h"
#include "Orthova_for_Desktop/AITools/CoreToolsController.h"
#include "Orthova_for_Desktop/Checker/CheckerFocus.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"
#include "Orthova_for_Desktop/TextAccess/TextPartRanges.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"
#include "Orthova_for_Desktop/Underlines/TextHighlightSource.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QPointer>

namespace Orthova {

using namespace Platform;

namespace {
const Logger &pasteSessionLog() { return aiCursorLogger(u"PasteSession"); }

bool isDocumentApplication(const QString &bundleID) {
    return bundleID == u"com.microsoft.Word" || bundleID == u"com.apple.iWork.Pages" || bundleID == u"com.apple.Pages";
}
}  // namespace

PasteSession::PasteSession(std::function<bool(const DetectedPaste &)> accepts, std::function<void()> onChange)
    : m_accepts(std::move(accepts)), m_onChange(std::move(onChange)) {}

void PasteSession::start() {
    if (m_started)
        return;
    m_started = true;
    const std::shared_ptr<CopyPasteActionMonitor> pastes = CopyPasteActionMonitor::shared();
    connect(pastes.get(), &CopyPasteActionMonitor::detectedPaste, this,
            [this](const DetectedPaste &paste) { queueOn(this, [this, paste] { detectedPaste(paste); }); });
    connect(SelectionMonitor::shared().get(), &SelectionMonitor::changed, this, [this] {
        queueOn(this, [this] {
            // The caret moves with every paste; only a selection of text makes the paste stale.
            const std::optional<TextRange> selected = SelectionMonitor::shared()->range();
            if (m_context && selected && selected->length > 0)
                clear(QStringLiteral("user selected text"));
        });
    });
    connect(pastes.get(), &CopyPasteActionMonitor::textEdited, this, [this](int editSequence) {
        if (m_context && m_context->paste.editSequence < editSequence)
            clear(QStringLiteral("text changed"));
    });
}

void PasteSession::detectedPaste(const DetectedPaste &paste) {
    if (!m_accepts(paste)) {
        pasteSessionLog().info("detectedPaste ignored: not ours (%s)", paste.source.description());
        return;
    }
    const qint64 changeCount = Pasteboard::general().changeCount();
    if (m_ignoredClipboardChangeCount == changeCount) {
        pasteSessionLog().info("detectedPaste ignored: rewrite clipboard change count %ld", changeCount);
        return;
    }
    // The clipboard's text never reaches the log: its length stands in for the preview.
    pasteSessionLog().info("detectedPaste accepted: range=%{public}s preview=<%ld characters>",
                           paste.range.description(), qint64(paste.text.size()));
    track(paste);
}

void PasteSession::track(const DetectedPaste &paste) {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    if (!focus) {
        pasteSessionLog().info("track skipped: no focused element");
        return;
    }
    m_context = Context{paste, *focus};
    m_isConfirmedActionable = false;
    m_ignoredClipboardChangeCount.reset();
    pasteSessionLog().info("track range=%{public}s bundle=%{public}s source=%s", paste.range.description(),
                           focus->app.appInfo.bundleID, paste.source.description());
    m_onChange();
}

bool PasteSession::isContextCurrent() const {
    if (!m_context)
        return false;
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    if (!focus)
        return false;
    const QString &was = m_context->focusSnapshot.app.appInfo.bundleID;
    const QString &now = focus->app.appInfo.bundleID;
    if (was != now) {
        pasteSessionLog().info("📍 context stale: bundle changed %{public}s → %{public}s", was, now);
        return false;
    }
    if (!isDocumentApplication(now) || !focus->element)
        return true;
    if (documentFocusChanged(m_context->focusSnapshot, *focus->element, now)) {
        pasteSessionLog().info("📍 context stale: document focus changed in %{public}s", now);
        return false;
    }
    return true;
}

TextRange PasteSession::locatedPasteRange() const {
    return nearestOccurrence(m_context->paste.text, m_context->paste.range,
                             Checker::shared()->outcome().value().parsedTree.allTextParts());
}

void PasteSession::refresh() {
    const ActiveProposal proposal = ProposalCardState::shared()->activeProposal.value();
    if (proposal.kind() != ActiveProposal::Case::none)
        clear(QStringLiteral("proposal card open: ") + proposal.description());
    else if (m_context && !isContextCurrent())
        clear(QStringLiteral("paste context changed"));
    bool canOperate = false;
    if (m_context)
        canOperate = CoreToolsController::shared()->rangeHasSentences(locatedPasteRange(), m_context->paste.element);
    if (m_lastLoggedActionable != canOperate) {
        m_lastLoggedActionable = canOperate;
        logCanOperate(canOperate);
    }
    if (canOperate)
        m_isConfirmedActionable = true;
}

void PasteSession::logCanOperate(bool canOperate) const {
    const Logger &log = pasteSessionLog();
    if (!m_context) {
        log.debug("🔧 canOperate → %{bool}d | no pending paste", canOperate);
        return;
    }
    const qint64 sentences = Checker::shared()->sentenceRanges().value().size();
    const std::optional<TextRange> parsed = parsedPasteRange();
    if (!parsed)
        log.debug(
            "🔧 canOperate → %{bool}d | parsedRange=nil (element→parsed mapping not ready) pasteRange=%{public}s "
            "sentences=%ld confirmed=%{bool}d",
            canOperate, m_context->paste.range.description(), sentences, m_isConfirmedActionable);
    else
        log.debug("🔧 canOperate → %{bool}d | parsedRange=%{public}s sentences=%ld confirmed=%{bool}d", canOperate,
                  parsed->description(), sentences, m_isConfirmedActionable);
}

std::optional<TextRange> PasteSession::parsedPasteRange() const {
    if (!m_context)
        return std::nullopt;
    const AXUIElement &element = m_context->paste.element;
    const std::optional<UserSelectionHelper::ParsedSelection> mapped =
        UserSelectionHelper::parsedSelection(locatedPasteRange(), element, AccessibilityExtensions::role(element));
    return mapped ? std::optional(mapped->range) : std::nullopt;
}

void PasteSession::showHighlight() {
    if (m_removeTextHighlight) {
        pasteSessionLog().debug("showHighlight skipped: already shown");
        return;
    }
    if (!m_context || m_context->paste.range.length <= 0) {
        pasteSessionLog().debug("showHighlight skipped: no pending paste");
        return;
    }
    pasteSessionLog().debug("showHighlight showing .paraphrase highlight");
    m_removeTextHighlight = TextHighlightSource::shared()->showHighlight(
        m_context->paste.range, m_context->paste.element, RuleType::paraphrase);
}

void PasteSession::hideHighlight() {
    if (const std::function<void()> remove = std::exchange(m_removeTextHighlight, nullptr))
        remove();
}

void PasteSession::clear(const QString &reason) {
    hideHighlight();
    if (!m_context)
        return;
    pasteSessionLog().info("clear: %{public}s", reason);
    m_context.reset();
    m_isConfirmedActionable = false;
    m_onChange();
}

void PasteSession::dismissAfterAction(const QString &reason) {
    const qint64 changeCount = Pasteboard::general().changeCount();
    pasteSessionLog().info("🚫 dismissAfterAction reason=%{public}s ignoredChangeCount=%ld", reason, changeCount);
    m_ignoredClipboardChangeCount = changeCount;
    clear(reason);
}

void PasteSession::end() {
    if (m_context && activeEditSequence != m_context->paste.editSequence) {
        pasteSessionLog().info("end: keeping newer paste seq=%ld", qint64(m_context->paste.editSequence));
        return;
    }
    clear(QStringLiteral("deactivate"));
}

}  // namespace Orthova

#include "moc_PasteSession.cpp"
