#pragma once

#include "Orthova_for_Desktop/AICursor/impl/PasteOfferProvider.h"

namespace Orthova {

// Rewrite the text just pasted in a natural style: opens the toolbox's paraphrasing in mode
// "natural". Its session accepts no paste, so it never shows here.
class ProactiveHumanizerAICursorContentProvider : public PasteOfferProvider {
public:
    ProactiveHumanizerAICursorContentProvider(AICursorCore &cursor, std::shared_ptr<AICursorAnchor> anchor);

    AICursorProviderKind id() const override { return AICursorProviderKind::proactiveHumanize; }
    bool onTap() override;
    // The tools menu for the pasted range.
    bool open() override;

    OfferSnapshot makeSnapshot();
};

}  // namespace Orthova
