#include "Orthova_for_Desktop/AICursor/AICursorProviders.h"

#include "Orthova_for_Desktop/AICursor/impl/ActiveSelectionAICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/DefaultAICursorContentProvider.h"
#include "Orthova_for_Desktop/AICursor/impl/PastedTextAICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/ProactiveGrammarCheckAICursorContentProvider.h"
#include "Orthova_for_Desktop/AICursor/impl/ProactiveHumanizerAICursorContentProvider.h"
#include "Orthova_for_Desktop/AICursor/impl/UseAIOnPasteContentProvider.h"

namespace Orthova {

AICursorCore::Providers makeAICursorProviders(AICursorCore &cursor) {
    const auto selectionAnchor = std::make_shared<ActiveSelectionAICursorAnchor>(cursor);
    selectionAnchor->start();
    const auto pasteAnchor = std::make_shared<PastedTextAICursorAnchor>(cursor);
    pasteAnchor->start();
    return {std::make_shared<ProactiveGrammarCheckAICursorContentProvider>(cursor, selectionAnchor),
            std::make_shared<ProactiveHumanizerAICursorContentProvider>(cursor, pasteAnchor),
            std::make_shared<UseAIOnPasteContentProvider>(cursor, pasteAnchor),
            std::make_shared<DefaultAICursorContentProvider>(cursor, selectionAnchor)};
}

}  // namespace Orthova
