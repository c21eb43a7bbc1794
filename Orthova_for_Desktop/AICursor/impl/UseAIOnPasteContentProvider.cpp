#include "Orthova_for_Desktop/AICursor/impl/UseAIOnPasteContentProvider.h"

#include "Orthova_for_Desktop/AICursor/impl/AICursorOfferRules.h"
#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"

namespace Orthova {

UseAIOnPasteContentProvider::UseAIOnPasteContentProvider(AICursorCore &cursor, std::shared_ptr<AICursorAnchor> anchor)
    : PasteOfferProvider(
          QStringLiteral("UseAIOnPasteContentProvider"), cursor, std::move(anchor),
          [](const DetectedPaste &) { return true; }, &AICursorOfferRules::useAIOnPaste,
          [](PasteOfferProvider &self) { return static_cast<UseAIOnPasteContentProvider &>(self).makeSnapshot(); }) {}

OfferSnapshot UseAIOnPasteContentProvider::makeSnapshot() {
    OfferSnapshot snapshot = sessionSnapshot();
    snapshot.isEligible = m_cursor.isEligible();
    return snapshot;
}

bool UseAIOnPasteContentProvider::onTap() {
    const std::optional<DetectedPaste> paste = pendingPaste();
    if (!paste) {
        log().info("👆 onTap ignored: no pending paste");
        return false;
    }
    const std::optional<Platform::TextRange> parsed = session().parsedPasteRange();
    if (!parsed) {
        log().error("Could not convert paste range %{public}s to parsed coordinates", paste->range.description());
        return false;
    }
    log().info("👆 onTap: opening tools for pasted range=%{public}s", parsed->description());
    if (!ParaphrasingController::shared()->showParaphrasingCard(*parsed))
        return false;
    dismissAfterAction(QStringLiteral("onTap"));
    return true;
}

}  // namespace Orthova
