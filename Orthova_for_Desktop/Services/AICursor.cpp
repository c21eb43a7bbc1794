#include "Orthova_for_Desktop/Services/AICursor.h"

namespace Orthova {

QString rawValue(AICursorProviderKind kind) {
    switch (kind) {
    case AICursorProviderKind::useAI:
        return QStringLiteral("useAI");
    case AICursorProviderKind::useAIOnPaste:
        return QStringLiteral("useAIOnPaste");
    case AICursorProviderKind::proactiveFixGrammar:
        return QStringLiteral("proactiveFixGrammar");
    case AICursorProviderKind::proactiveHumanize:
        return QStringLiteral("proactiveHumanize");
    }
    return {};
}

const QList<AICursorProviderKind> &allAICursorProviderKinds() {
    static const QList<AICursorProviderKind> kinds{AICursorProviderKind::useAI, AICursorProviderKind::useAIOnPaste,
                                                   AICursorProviderKind::proactiveFixGrammar,
                                                   AICursorProviderKind::proactiveHumanize};
    return kinds;
}

std::optional<AICursorProviderKind> parseAICursorProviderKind(const QString &raw) {
    for (const AICursorProviderKind kind : allAICursorProviderKinds()) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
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
