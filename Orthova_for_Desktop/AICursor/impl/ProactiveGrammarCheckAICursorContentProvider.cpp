#include "Orthova_for_Desktop/AICursor/impl/ProactiveGrammarCheckAICursorContentProvider.h"

#include "Orthova_for_Desktop/AICursor/impl/AICursorOfferActions.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorOfferRules.h"
#include "Orthova_for_Desktop/AITools/CoreToolsController.h"
#include "Orthova_for_Desktop/AITools/ToolDefinitions.h"
#include "Orthova_for_Desktop/Utilities/OperatingSystem.h"

namespace Orthova {

ProactiveGrammarCheckAICursorContentProvider::ProactiveGrammarCheckAICursorContentProvider(
    AICursorCore &cursor, std::shared_ptr<AICursorAnchor> anchor)
    : SelectionOfferProvider(cursor, std::move(anchor), &AICursorOfferRules::grammarCheck,
                             [this] { return makeSnapshot(); }) {}

OfferSnapshot ProactiveGrammarCheckAICursorContentProvider::makeSnapshot() const {
    OfferSnapshot snapshot = AICursorOfferActions::selectionSnapshot();
    snapshot.toolboxAvailable = CoreToolsController::shared()->selectionHasSentences();
    snapshot.isMacOS26OrLater = isMacOS26OrLater();
    return snapshot;
}

void ProactiveGrammarCheckAICursorContentProvider::activate() { Q_EMIT m_cursor.willChange(); }

bool ProactiveGrammarCheckAICursorContentProvider::onTap() {
    if (!isMacOS26OrLater())
        return false;
    const std::optional<Platform::TextRange> parsed = AICursorOfferActions::lockedParsedSelection(m_cursor);
    if (!parsed)
        return false;
    const ToolDefinition &tool = fixGrammarCorrin();
    if (!CoreToolsController::shared()->present(tool, parsed, CoreToolsController::Destination::toolbox))
        return false;
    AICursorOfferActions::trackProactiveTap(QStringLiteral("opened-ai-tool"),
                                            QStringLiteral("clicked-proactive-") + tool.id, tool.id);
    return true;
}

bool ProactiveGrammarCheckAICursorContentProvider::open() {
    const std::optional<Platform::TextRange> parsed = AICursorOfferActions::lockedParsedSelection(m_cursor);
    if (!parsed)
        return false;
    return CoreToolsController::shared()->present(CoreToolsController::Menu{}, parsed,
                                                  CoreToolsController::Destination::toolbox);
}

}  // namespace Orthova
