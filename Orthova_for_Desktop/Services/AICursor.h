#pragma once

#include "Platform/Services/ServiceSlot.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orthova {

// The kinds of content the AI cursor offers.
enum class AICursorProviderKind {
    useAI,
    useAIOnPaste,
    proactiveFixGrammar,
    proactiveHumanize,
};

QString rawValue(AICursorProviderKind kind);

// The AI cursor, as the input handler's click line reads it. Main actor.
class AICursor : public Platform::SharedService<AICursor> {
public:
    virtual ~AICursor() = default;

    static std::shared_ptr<AICursor> makeStandIn();

    // True while the offer of the active content provider is visible.
    virtual bool isOfferShowing() const = 0;
    // The active content provider's kind; nothing without one.
    virtual std::optional<AICursorProviderKind> activeProviderKind() const = 0;
    // Whether the active provider's current state can be shown; false without one.
    virtual bool isActiveProviderPresentable() const = 0;
};

}  // namespace Orthova
