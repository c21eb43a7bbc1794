#pragma once

#include "Orthova_for_Desktop/AICursor/impl/SelectionOfferProvider.h"

namespace Orthova {

// Fix the grammar of a selection with several issues: opens the toolbox with the grammar fix.
class ProactiveGrammarCheckAICursorContentProvider : public SelectionOfferProvider {
public:
    ProactiveGrammarCheckAICursorContentProvider(AICursorCore &cursor, std::shared_ptr<AICursorAnchor> anchor);

    AICursorProviderKind id() const override { return AICursorProviderKind::proactiveFixGrammar; }
    // Announces the change: the pill shows another offer.
    void activate() override;
    void deactivate() override {}
    bool onTap() override;
    // The tools menu for the locked selection.
    bool open() override;

    OfferSnapshot makeSnapshot() const;
};

}  // namespace Orthova
