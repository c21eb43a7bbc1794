#include "Orthova_for_Desktop/AICursor/impl/DefaultAICursorContentProvider.h"

#include "Orthova_for_Desktop/AICursor/impl/AICursorLog.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorOfferActions.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorOfferRules.h"
#include "Orthova_for_Desktop/AITools/CoreToolsController.h"
#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/Utilities/OperatingSystem.h"

namespace Orthova {

DefaultAICursorContentProvider::DefaultAICursorContentProvider(AICursorCore &cursor,
                                                               std::shared_ptr<AICursorAnchor> anchor)
    : SelectionOfferProvider(cursor, std::move(anchor), &AICursorOfferRules::useAI, [this] { return makeSnapshot(); }) {
}

OfferSnapshot DefaultAICursorContentProvider::makeSnapshot() const {
    OfferSnapshot snapshot = AICursorOfferActions::selectionSnapshot();
    snapshot.isEligible = m_cursor.isEligible();
    snapshot.toolboxAvailable = CoreToolsController::shared()->selectionHasSentences();
    const std::shared_ptr<UserEventHandler> events = UserEventHandler::shared();
    snapshot.isScrolling = events->isScrolling.value();
    snapshot.isDraggingWindow = events->isDraggingWindow.value();
    snapshot.isMacOS26OrLater = isMacOS26OrLater();
    return snapshot;
}

bool DefaultAICursorContentProvider::triggerRephrasing() {
    const Platform::Logger &log = aiCursorLogger(u"DefaultAICursorContentProvider");
    const std::optional<Platform::TextRange> parsed = AICursorOfferActions::lockedParsedSelection(m_cursor);
    if (!parsed) {
        log.error("🍭 %{public}s > no session range", "triggerRephrasing()");
        return false;
    }
    log.info("🍭 %{public}s > range: %{public}s", "triggerRephrasing()", parsed->description());
    return ParaphrasingController::shared()->showParaphrasingCard(*parsed);
}

}  // namespace Orthova
