#pragma once

#include "Orthova_for_Desktop/AICursor/impl/PasteOfferProvider.h"

namespace Orthova {

// Use AI on the text just pasted: opens the paraphrasing card for the pasted range.
class UseAIOnPasteContentProvider : public PasteOfferProvider {
public:
    UseAIOnPasteContentProvider(AICursorCore &cursor, std::shared_ptr<AICursorAnchor> anchor);

    AICursorProviderKind id() const override { return AICursorProviderKind::useAIOnPaste; }
    bool onTap() override;
    // The same as a tap.
    bool open() override { return onTap(); }

    OfferSnapshot makeSnapshot();
};

}  // namespace Orthova
