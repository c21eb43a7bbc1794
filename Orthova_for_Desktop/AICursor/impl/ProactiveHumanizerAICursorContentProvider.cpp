#include "Orthova_for_Desktop/AICursor/impl/ProactiveHumanizerAICursorContentProvider.h"

#include "Orthova_for_Desktop/AICursor/impl/AICursorOfferActions.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorOfferRules.h"
#include "Orthova_for_Desktop/AITools/CoreToolsController.h"
#include "Orthova_for_Desktop/Utilities/OperatingSystem.h"

namespace Orthova {

ProactiveHumanizerAICursorContentProvider::ProactiveHumanizerAICursorContentProvider(
    AICursorCore &cursor, std::shared_ptr<AICursorAnchor> anchor)
    : PasteOfferProvider(
          QStringLiteral("ProactiveHumanizerAICursorContentProvider"), cursor, std::move(anchor),
          [](const DetectedPaste &) { return false; }, &AICursorOfferRules::humanizer,
          [](PasteOfferProvider &self) {
              return static_cast<ProactiveHumanizerAICursorContentProvider &>(self).makeSnapshot();
          }) {}

OfferSnapshot ProactiveHumanizerAICursorContentProvider::makeSnapshot() {
    OfferSnapshot snapshot = sessionSnapshot();
    snapshot.isMacOS26OrLater = isMacOS26OrLater();
    return snapshot;
}

bool ProactiveHumanizerAICursorContentProvider::onTap() {
    const std::optional<DetectedPaste> paste = pendingPaste();
    if (!isMacOS26OrLater() || !paste) {
        log().info("👆 onTap ignored: no pending paste (pending=%{bool}d)", paste.has_value());
        return false;
    }
    log().info("👆 onTap: opening humanizer for range=%{public}s", paste->range.description());
    const std::optional<Platform::TextRange> parsed = session().parsedPasteRange();
    if (!parsed) {
        log().error("Could not convert paste range %{public}s to parsed coordinates", paste->range.description());
        return false;
    }
    if (!CoreToolsController::shared()->present(ParaphrasingMode::natural(), parsed,
                                                CoreToolsController::Destination::toolbox))
        return false;
    dismissAfterAction(QStringLiteral("onTap"));
    AICursorOfferActions::trackProactiveTap(QStringLiteral("opened-toolbox"),
                                            QStringLiteral("clicked-proactive-humanize"), QStringLiteral("humanize"));
    return true;
}

bool ProactiveHumanizerAICursorContentProvider::open() {
    log().info("📂 openToolbox");
    const std::optional<Platform::TextRange> parsed = session().parsedPasteRange();
    if (!parsed) {
        log().error("Could not convert paste range to parsed coordinates");
        return false;
    }
    if (!CoreToolsController::shared()->present(CoreToolsController::Menu{}, parsed,
                                                CoreToolsController::Destination::toolbox))
        return false;
    dismissAfterAction(QStringLiteral("openToolbox"));
    return true;
}

}  // namespace Orthova
