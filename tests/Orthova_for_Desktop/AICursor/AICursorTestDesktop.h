#pragma once

// For the AI cursor's tests: virtual time driving a display link of its own, a simulated desktop
// with one enabled application in front, the real selection monitor over its focus, stand-ins
// for the checker, the input handler and the card, a toolbox fake and a settings suite of the
// test run. Offers are fakes with anchors that answer as told.

#include "../SettableAXMonitor.h"
#include "ContentParser/ParsedTree.h"
#include "Orthova_for_Desktop/AICursor/DesktopAICursor.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorContentProvider.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/Underlines/OverlayFakes.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "ScreenOverlay/DisplayLinkTimer.h"
#include "support/QStringPrinting.h"
#include "support/TemporaryXdgHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace AICursorTesting {

// An anchor that answers the position and identity the test gives it, counting its reads.
class FakeAnchor : public Orthova::AICursorAnchor {
public:
    using AICursorAnchor::AICursorAnchor;
    std::optional<CSM::CSMRect> computePosition() override {
        ++computations;
        return answer;
    }
    std::optional<Platform::TextRange> positionIdentity() const override { return identity; }

    std::optional<CSM::CSMRect> answer;
    std::optional<Platform::TextRange> identity;
    int computations = 0;
};

// An offer whose facts the test sets; records its activations.
class FakeProvider : public Orthova::AICursorContentProvider {
public:
    FakeProvider(Orthova::AICursorProviderKind kind, Orthova::AICursorAnchor &anchor) : kind(kind), m_anchor(anchor) {}
    Orthova::AICursorProviderKind id() const override { return kind; }
    bool isVisible() const override { return visible; }
    Orthova::AICursorAnchor &anchor() const override { return m_anchor; }
    std::optional<Platform::TextRange> sessionRange() const override { return range; }
    void activate() override { calls.append(QStringLiteral("activate")); }
    void deactivate() override { calls.append(QStringLiteral("deactivate")); }
    bool onTap() override { return false; }
    bool open() override { return false; }

    Orthova::AICursorProviderKind kind;
    bool visible = false;
    std::optional<Platform::TextRange> range;
    QStringList calls;

private:
    Orthova::AICursorAnchor &m_anchor;
};

// The cursor's offer of that kind, as the fake type the test made it.
template <typename Provider = FakeProvider>
Provider &providerOf(Orthova::DesktopAICursor &cursor, Orthova::AICursorProviderKind kind) {
    for (const auto &made : cursor.providers()) {
        if (made->id() == kind)
            return static_cast<Provider &>(*made);
    }
    throw std::logic_error("no such provider");
}

inline CSM::CSMRect screenRect(double x, double y, double width = 2, double height = 16) {
    return CSM::CSMRect{QRectF(x, y, width, height), CSM::CoordinateSystem()};
}

class AICursorTestDesktop : public testing::Test {
public:
    static inline const QString notes = QStringLiteral("org.example.Notes");

    AICursorTestDesktop() {
        auto opened = Platform::UserDefaults::open(QStringLiteral("org.orthova.aicursor-tests"));
        settings = std::make_shared<Orthova::AppGroupDefaults>(std::move(*opened));
        installSettings.emplace(Orthova::AppGroupDefaults::slot(), settings);
        settings->setEnabledApps(QStringList{notes});
        checker->language.set(Orthova::SupportedLanguageVariant::en_us);
        selection->setFocusProvider(Orthova::selectionFocusOf(monitor));
    }

    // An application in front with one window at the origin.
    Platform::AXUIElement launch(const QString &bundleID, pid_t pid = 700) {
        Platform::SimulatedDesktop::ApplicationFacts facts;
        facts.pid = pid;
        facts.bundleIdentifier = bundleID;
        const Platform::AXUIElement application = desktop->launchApplication(facts);
        const Platform::AXUIElement window = desktop->addWindow(application, uint32_t(pid), QRectF(0, 0, 800, 600));
        desktop->activate(pid);
        return window;
    }
    // The element of that application in the focus.
    void focusOn(const QString &bundleID, const std::optional<Platform::AXUIElement> &element,
                 const QString &role = QStringLiteral("AXTextArea"), pid_t pid = 700) {
        const auto running = desktop->runningApplication(pid);
        const Orthova::AXMonitor::Focus focus{
            .app = {Orthova::AppInfo{bundleID}, running.value_or(Platform::RunningApplication::empty())},
            .id = {},
            .textFieldIdentifier = {},
            .element = element,
            .supportsChecking = true,
            .role = role,
            .documentTitle = {},
            .documentElement = {},
            .isTable = false,
            .hasActivePlugin = false};
        monitor->focus.set(focus);
    }

    // The checker's parse: the element's whole text as one text part.
    void parseAsOnePart(const Platform::AXUIElement &element, const QString &text) {
        setParsedTree(*checker,
                      ContentParser::ParsedTree(
                          {ContentParser::TextPart(element, text, std::nullopt, 0, 0, QStringLiteral("AXTextArea"),
                                                   ContentParser::TextPartType::inline_,
                                                   ContentParser::defaultTextPartSeparators())},
                          {}, {}));
    }

    // Runs what is queued on the main thread, and what that queues in turn.
    static void drain() {
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // Delivers what is queued, then lets frames pass.
    void frames(int count = 1) {
        for (int frame = 0; frame < count; ++frame) {
            drain();
            clock->advance(std::chrono::microseconds(16667));
            drain();
        }
    }
    // Lets the selection monitor poll.
    void poll(int polls = 1) { frames(6 * polls); }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    Platform::ScopedService<ScreenOverlay::DisplayLinkTimer> installTimer{
        ScreenOverlay::DisplayLinkTimer::slot(),
        std::make_shared<ScreenOverlay::DisplayLinkTimer>([] { return 60.0; })};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    Platform::ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    std::shared_ptr<Platform::SimulatedGlobalEvents> input = std::make_shared<Platform::SimulatedGlobalEvents>();
    Platform::ScopedService<Platform::GlobalEventMonitor> installInput{Platform::GlobalEventMonitor::slot(), input};
    TemporaryXdgHome settingsFolder{"XDG_CONFIG_HOME"};
    std::shared_ptr<Orthova::AppGroupDefaults> settings;
    std::optional<Platform::ScopedService<Orthova::AppGroupDefaults>> installSettings;
    std::shared_ptr<SettableAXMonitor> monitor = std::make_shared<SettableAXMonitor>();
    Platform::ScopedService<Orthova::AXMonitor> installMonitor{Orthova::AXMonitor::slot(), monitor};
    std::shared_ptr<Orthova::Checker> checker = Orthova::Checker::makeStandIn();
    Platform::ScopedService<Orthova::Checker> installChecker{Orthova::Checker::slot(), checker};
    std::shared_ptr<Orthova::UserEventHandler> events = Orthova::UserEventHandler::makeStandIn();
    Platform::ScopedService<Orthova::UserEventHandler> installEvents{Orthova::UserEventHandler::slot(), events};
    std::shared_ptr<Orthova::ProposalCardState> card = Orthova::ProposalCardState::makeStandIn();
    Platform::ScopedService<Orthova::ProposalCardState> installCard{Orthova::ProposalCardState::slot(), card};
    std::shared_ptr<OverlayFakes::Toolbox> toolbox = std::make_shared<OverlayFakes::Toolbox>();
    Platform::ScopedService<Orthova::OverlayToolbox> installToolbox{Orthova::OverlayToolbox::slot(), toolbox};
    std::shared_ptr<Orthova::SelectionMonitor> selection = std::make_shared<Orthova::SelectionMonitor>();
    Platform::ScopedService<Orthova::SelectionMonitor> installSelection{Orthova::SelectionMonitor::slot(), selection};
};

}  // namespace AICursorTesting
