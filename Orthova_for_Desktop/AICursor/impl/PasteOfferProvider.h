#pragma once

#include "Orthova_for_Desktop/AICursor/impl/AICursorContentProvider.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorCore.h"
#include "Orthova_for_Desktop/AICursor/impl/OfferLifecycle.h"
#include "Orthova_for_Desktop/AICursor/impl/PasteSession.h"
#include "Platform/Logging/Logger.h"

#include <memory>

namespace Orthova {

// What the two paste offers share: a paste session of their own, the lifecycle that shows the
// highlight while expanded, and the pasted-text anchor. Main actor.
class PasteOfferProvider : public PasteAnchoredContentProvider {
public:
    ~PasteOfferProvider() override;

    AICursorAnchor &anchor() const override { return *m_anchor; }
    bool isVisible() const override { return m_lifecycle.visible(); }
    // The pending paste while it belongs to the focus.
    std::optional<Platform::TextRange> sessionRange() const override;
    std::optional<DetectedPaste> pendingPaste() const override;
    void activate() override;
    void deactivate() override;

    PasteSession &session() { return m_session; }
    OfferLifecycle &lifecycle() { return m_lifecycle; }

protected:
    // Starts the session and the lifecycle; the rule reads the snapshot the builder makes.
    PasteOfferProvider(QString logCategory, AICursorCore &cursor, std::shared_ptr<AICursorAnchor> anchor,
                       std::function<bool(const DetectedPaste &)> accepts, OfferLifecycle::SituationMatches rule,
                       std::function<OfferSnapshot(PasteOfferProvider &)> makeSnapshot);
    // The session refreshed, then read into the paste fields of the base snapshot.
    OfferSnapshot sessionSnapshot();
    // After an action: ignore this clipboard until it changes, and hide at once.
    void dismissAfterAction(const QString &reason);
    const Platform::Logger &log() const;

    AICursorCore &m_cursor;

private:
    QString m_logCategory;
    std::shared_ptr<AICursorAnchor> m_anchor;
    PasteSession m_session;
    OfferLifecycle m_lifecycle;
};

}  // namespace Orthova
