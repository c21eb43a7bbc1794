#include "Orthova_for_Desktop/Seams/AICursor.h"

namespace Orthova {

QStringView AICursorProviderKind::rawValueOf(Case kind) {
    switch (kind) {
    case AICursorProviderKind::useAI:
        return u"useAI";
    case AICursorProviderKind::useAIOnPaste:
        return u"useAIOnPaste";
    case AICursorProviderKind::proactiveFixGrammar:
        return u"proactiveFixGrammar";
    case AICursorProviderKind::proactiveHumanize:
        return u"proactiveHumanize";
    }
    return {};
}

namespace {
// Offers nothing.
class StandInAICursor final : public AICursor {
public:
    bool isOfferShowing() const override { return false; }
    std::optional<AICursorProviderKind> activeProviderKind() const override { return std::nullopt; }
    bool isActiveProviderPresentable() const override { return false; }
    std::optional<CSM::CSMRect> activeAnchor() const override { return std::nullopt; }
    QWidget *makeContentView(const Platform::Published<ScreenOverlay::ScreenInfo> &,
                             const Platform::Published<bool> &) override {
        return nullptr;
    }
};
}  // namespace

std::shared_ptr<AICursor> AICursor::makeStandIn() { return std::make_shared<StandInAICursor>(); }

}  // namespace Orthova
