#pragma once

#include "Orthova_for_Desktop/AICursor/impl/SelectionOfferProvider.h"

namespace Orthova {

// Use AI on the selection: opens the paraphrasing card for the locked selection.
class DefaultAICursorContentProvider : public SelectionOfferProvider {
public:
    DefaultAICursorContentProvider(AICursorCore &cursor, std::shared_ptr<AICursorAnchor> anchor);

    AICursorProviderKind id() const override { return AICursorProviderKind::useAI; }
    void activate() override {}
    void deactivate() override {}
    bool onTap() override { return triggerRephrasing(); }
    bool open() override { return triggerRephrasing(); }

    OfferSnapshot makeSnapshot() const;

private:
    bool triggerRephrasing();
};

}  // namespace Orthova
