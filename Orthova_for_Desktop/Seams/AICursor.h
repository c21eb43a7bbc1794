#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include "CoordinateSystem/CoordinateSystem.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <optional>

namespace Orthova {

// The kinds of content the AI cursor offers; fromRawValue() takes exactly one of the four raw values.
class AICursorProviderKind : public Platform::RawValueEnumeration<AICursorProviderKind> {
public:
    enum Case {
        useAI,
        useAIOnPaste,
        proactiveFixGrammar,
        proactiveHumanize,
    };
    static constexpr std::size_t caseCount = proactiveHumanize + 1;

    constexpr AICursorProviderKind(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    static QStringView rawValueOf(Case value);

    friend constexpr bool operator==(AICursorProviderKind, AICursorProviderKind) = default;

private:
    Case m_case;
};

// The AI cursor, as the input handler's click line and the screen overlay read it. Main actor.
class AICursor : public Platform::SharedService<AICursor> {
public:
    virtual ~AICursor() = default;

    static std::shared_ptr<AICursor> makeStandIn();

    // True while the offer of the active content provider is visible.
    virtual bool isOfferShowing() const = 0;
    // True while a content provider is active, set with each change of the active provider:
    // the screen overlay follows the anchor only then.
    Platform::Published<bool> hasActiveProvider{false};

    // The active content provider's kind; nothing without one.
    virtual std::optional<AICursorProviderKind> activeProviderKind() const = 0;
    // Whether the active provider's current state can be shown; false without one.
    virtual bool isActiveProviderPresentable() const = 0;
    // The active content provider's current anchor; nothing without an active provider.
    virtual std::optional<CSM::CSMRect> activeAnchor() const = 0;
    // Builds the pill content view one screen's overlay window hosts, following the screen;
    // null when there is none.
    virtual QWidget *makeContentView(const Platform::Published<ScreenOverlay::ScreenInfo> &screen,
                                     const Platform::Published<bool> &isOverlayScreenActive) = 0;
};

}  // namespace Orthova
