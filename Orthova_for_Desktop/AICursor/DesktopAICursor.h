#pragma once

#include "Orthova_for_Desktop/AICursor/impl/AICursorActiveProvider.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorContentProvider.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorCore.h"
#include "Orthova_for_Desktop/AICursor/impl/EventThrottle.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"
#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Orthova {

class Checker;
class OverlayToolbox;
class ScreenOverlaySetup;
class UserEventHandler;

// The AI cursor's controller: whether the cursor may appear at all, its offers in priority
// order and the selector of the active one. Its own state and that of its offers, selector
// and anchors change only after willChange(). Main actor.
class DesktopAICursor : public AICursorCore, public AICursor {
    Q_OBJECT

public:
    // Builds the offers, earlier wins, for the cursor that keeps them.
    using ProviderFactory = std::function<Providers(DesktopAICursor &cursor)>;

    // Sets fields only; without a factory the cursor has no offers.
    struct Neighbours {
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<Checker> checker;
        std::shared_ptr<UserEventHandler> userEvents;
        std::shared_ptr<OverlayToolbox> toolbox;
        std::shared_ptr<ScreenOverlaySetup> overlay;
    };

    explicit DesktopAICursor(Neighbours neighbours, ProviderFactory providerFactory = {});

    // What its views follow too.
    const Neighbours &neighbours() const { return m_neighbours; }
    ~DesktopAICursor() override;

    // Follows the eligibility triggers and builds the selector; once. The composition root
    // calls it, and so does the first position request.
    void start();

    bool isEligible() const override { return m_isEligible; }
    std::optional<Platform::TextRange> lockedRange() override;
    // Built on first read and kept.
    const Providers &providers() override;
    AICursorActiveProvider &content();
    EventThrottle &eligibilityThrottle() { return m_eligibilityThrottle; }

    // The frame action of the eligibility throttle.
    void updateEligibility();
    // The settings-and-language part of eligibility.
    bool passesEligibilityGate() const;
    // The language variants the AI cursor works in.
    static const QSet<SupportedLanguageVariant> &languages();

    bool isOfferShowing() const override;
    std::optional<AICursorProviderKind> activeProviderKind() const override;
    bool isActiveProviderPresentable() const override;
    std::optional<CSM::CSMRect> activeAnchor() const override;
    QWidget *makeContentView(const Platform::Published<ScreenOverlay::ScreenInfo> &screen,
                             const Platform::Published<bool> &isOverlayScreenActive) override;

    AICursorContentProvider *activeContentProvider() override;
    void activeProviderChanged(bool hasActiveProvider) override;

private:
    Neighbours m_neighbours;
    ProviderFactory m_providerFactory;
    bool m_isEligible = false;
    std::optional<Providers> m_providers;
    std::unique_ptr<AICursorActiveProvider> m_content;
    EventThrottle m_eligibilityThrottle;
    bool m_started = false;
    // The last sentence count delivered, to drop repeats.
    std::optional<qsizetype> m_lastSentenceCount;
};

}  // namespace Orthova
