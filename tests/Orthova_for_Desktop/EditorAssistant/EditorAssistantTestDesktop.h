#pragma once

// The sidebar's tests: 03F's correction desktop with the real CorrectionHelper over a recording
// writer, a recording tracker and card controller, and engine matches to show.

#include "../TextAccess/CorrectionTestDesktop.h"

#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantState.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"

#include "../SilentTracker.h"

class SidebarEventTracker final : public SilentTracker {
public:
    struct Event {
        Orthova::TrackerEvent event;
        std::optional<Orthova::TrackerContext> context;
        std::optional<QString> appID;
        QVariantMap properties;
    };
    QList<Event> events;
    void trackAmplitudeEvent(Orthova::TrackerEvent event, std::optional<Orthova::TrackerContext> context, bool,
                             EventType, std::optional<QString> appID, QVariant, QVariantMap properties) override {
        events.append({event, context, std::move(appID), std::move(properties)});
        if (onEvent)
            onEvent();
    }
    std::function<void()> onEvent;
};

// Records hides and shown corrections into the desktop's call log.
class SidebarCardController final : public Orthova::ProposalCardController {
public:
    explicit SidebarCardController(CallLog &log) : m_log(log) {}
    void hideCard(bool viaCloseButton) override {
        m_log.calls.append(QStringLiteral("hide%1").arg(viaCloseButton ? " close" : ""));
    }
    void showMailSmartReply() override {}
    void showCorrectionCard(const Orthova::CorrectionProposal &) override {}

private:
    CallLog &m_log;
};

class SidebarCardState final : public Orthova::ProposalCardState {
public:
    explicit SidebarCardState(CallLog &log, std::shared_ptr<Platform::VirtualTaskClock> clock)
        : m_log(log), m_clock(std::move(clock)) {}
    void refreshActiveProposal() override {}
    void clearActiveProposal() override { m_log.calls.append(QStringLiteral("clear")); }
    bool isCardHovered() const override { return false; }
    bool showsCorrection(const Orthova::CorrectionProposal &) const override { return false; }
    void showCorrection(const Orthova::CorrectionProposal &proposal) override {
        const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(m_clock->now() - start);
        m_log.calls.append(QStringLiteral("show %1 at %2").arg(proposal.id()).arg(at.count()));
    }
    std::chrono::steady_clock::time_point start;

private:
    CallLog &m_log;
    std::shared_ptr<Platform::VirtualTaskClock> m_clock;
};

// Records scrolls and runs a hook on each, so that a test can position a match meanwhile.
class SidebarNavigation final : public Orthova::MatchNavigationHelper {
public:
    explicit SidebarNavigation(CallLog &log) : m_log(log) {}
    QCoro::Task<void> scrollToParsedTextLocation(std::int64_t, std::int64_t, std::optional<ContentParser::TextPart>,
                                                 bool) override {
        co_return;
    }
    QCoro::Task<void> scrollToMatch(OVCore::TextError match, bool evenIfVisible) override {
        m_log.calls.append(QStringLiteral("scroll %1%2").arg(match.id, evenIfVisible ? " always" : ""));
        if (onScroll)
            onScroll();
        co_return;
    }
    std::function<void()> onScroll;

private:
    CallLog &m_log;
};

class EditorAssistantTestDesktop : public CorrectionTestDesktop {
protected:
    static OVCore::TextError sidebarMatch(const QString &id, const QString &original, const QString &context,
                                          QList<std::optional<QString>> fixes, std::int64_t start = 0) {
        OVCore::TextError match;
        match.id = id;
        match.originalPhrase = original;
        match.contextPhrase = context;
        match.shortDescription = QStringLiteral("Spelling mistake");
        match.language.code = QStringLiteral("en-US");
        match.start = start;
        match.length = original.size();
        match.end = start + original.size();
        for (const std::optional<QString> &fix : fixes)
            match.fixes.append(OVCore::CoreReplacementProposal(fix));
        return match;
    }
    // The checker's positioned proposal of the match.
    static Orthova::CorrectionProposal sidebarProposal(const OVCore::TextError &match) {
        Orthova::CorrectionProposal made(match.id);
        made.text = match.originalPhrase;
        made.absoluteElementLocation = match.start;
        made.totalElementLength = match.length;
        made.coreProposal = match;
        return made;
    }

    // The helper the sidebar's cards write through, over the sidebar's card and navigation.
    std::shared_ptr<Orthova::CorrectionHelper> makeSidebarHelper() {
        Orthova::CorrectionHelper::Neighbours neighbours = helperNeighbours(ax, ax, cardController);
        neighbours.cardState = cardState;
        neighbours.navigation = navigation;
        return std::make_shared<Orthova::CorrectionHelper>(std::move(neighbours));
    }

    std::shared_ptr<RecordingWriter> ax = std::make_shared<RecordingWriter>();
    std::shared_ptr<SidebarEventTracker> tracker = std::make_shared<SidebarEventTracker>();
    Platform::ScopedService<Orthova::Tracker> installTracker{Orthova::Tracker::slot(), tracker};
    std::shared_ptr<SidebarCardController> cardController = std::make_shared<SidebarCardController>(calls);
    Platform::ScopedService<Orthova::ProposalCardController> installController{Orthova::ProposalCardController::slot(),
                                                                               cardController};
    std::shared_ptr<SidebarCardState> cardState = std::make_shared<SidebarCardState>(calls, clock);
    Platform::ScopedService<Orthova::ProposalCardState> installSidebarCard{Orthova::ProposalCardState::slot(),
                                                                           cardState};
    std::shared_ptr<SidebarNavigation> navigation = std::make_shared<SidebarNavigation>(calls);
    Platform::ScopedService<Orthova::MatchNavigationHelper> installSidebarNavigation{
        Orthova::MatchNavigationHelper::slot(), navigation};
    Platform::ScopedService<Orthova::CorrectionHelper> installHelper{Orthova::CorrectionHelper::slot(),
                                                                     makeSidebarHelper()};
    Orthova::EditorAssistantState state{{.monitor = monitor,
                                         .checker = checker,
                                         .cardState = cardState,
                                         .card = cardController,
                                         .navigation = navigation}};
};
