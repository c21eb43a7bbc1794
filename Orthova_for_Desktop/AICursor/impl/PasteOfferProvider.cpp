#include "Orthova_for_Desktop/AICursor/impl/PasteOfferProvider.h"

#include "Orthova_for_Desktop/AICursor/impl/AICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorLog.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorOfferActions.h"

namespace Orthova {

using namespace Platform;

PasteOfferProvider::PasteOfferProvider(QString logCategory, AICursorCore &cursor,
                                       std::shared_ptr<AICursorAnchor> anchor,
                                       std::function<bool(const DetectedPaste &)> accepts,
                                       OfferLifecycle::SituationMatches rule,
                                       std::function<OfferSnapshot(PasteOfferProvider &)> makeSnapshot)
    : m_cursor(cursor),
      m_logCategory(std::move(logCategory)),
      m_anchor(std::move(anchor)),
      m_session(std::move(accepts),
                [this] {
                    m_anchor->throttle().recordTick();
                    m_lifecycle.evaluate(m_lifecycle.makeSnapshot()());
                }),
      m_lifecycle(cursor, std::move(rule),
                  [this, makeSnapshot = std::move(makeSnapshot)] { return makeSnapshot(*this); }) {
    m_lifecycle.onExpandedChange = [this](bool expanded) {
        if (expanded)
            m_session.showHighlight();
        else
            m_session.hideHighlight();
    };
    m_session.start();
    m_lifecycle.start();
}

PasteOfferProvider::~PasteOfferProvider() = default;

const Logger &PasteOfferProvider::log() const { return aiCursorLogger(m_logCategory); }

std::optional<TextRange> PasteOfferProvider::sessionRange() const {
    if (!m_session.context() || !m_session.isContextCurrent())
        return std::nullopt;
    return m_session.context()->paste.range;
}

std::optional<DetectedPaste> PasteOfferProvider::pendingPaste() const {
    return m_session.context() ? std::optional(m_session.context()->paste) : std::nullopt;
}

void PasteOfferProvider::activate() {
    const std::optional<DetectedPaste> paste = pendingPaste();
    log().info("activate() pasteRange=%{public}s", paste ? paste->range.description() : QStringLiteral("nil"));
    m_session.activeEditSequence = paste ? std::optional(paste->editSequence) : std::nullopt;
}

void PasteOfferProvider::deactivate() {
    log().info("deactivate()");
    m_session.end();
}

OfferSnapshot PasteOfferProvider::sessionSnapshot() {
    m_session.refresh();
    OfferSnapshot snapshot = AICursorOfferActions::pasteSnapshot();
    snapshot.holdsPendingPaste = m_session.context().has_value();
    snapshot.pasteContextCurrent = m_session.isContextCurrent();
    snapshot.pasteConfirmedUsable = m_session.isConfirmedActionable();
    return snapshot;
}

void PasteOfferProvider::dismissAfterAction(const QString &reason) {
    m_session.dismissAfterAction(reason);
    m_lifecycle.evaluate(m_lifecycle.makeSnapshot()());
}

}  // namespace Orthova
