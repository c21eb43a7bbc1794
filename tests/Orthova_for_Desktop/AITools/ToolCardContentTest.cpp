#include "Orthova_for_Desktop/AITools/AnimatedResultsView.h"
#include "Orthova_for_Desktop/AITools/CharacterLimitPremiumPromoView.h"
#include "Orthova_for_Desktop/AITools/CoreToolResultView.h"
#include "Orthova_for_Desktop/AITools/SkeletonLoadingView.h"
#include "Orthova_for_Desktop/AITools/TooManyRequestsView.h"
#include "Orthova_for_Desktop/AITools/ToolBoxErrorView.h"
#include "Orthova_for_Desktop/AITools/ToolCardContentView.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumTeaserView.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/UIKit/LocalResultLabel.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include "../RecordingWorkspace.h"
#include "../SilentTracker.h"
#include "support/QStringPrinting.h"
#include "support/ViewRender.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;
using Kind = CoreToolStatus::Kind;
using Shown = ToolCardContentView::Shown;

namespace {

class EventCountingTracker final : public SilentTracker {
public:
    QList<TrackerEvent> events;
    QList<std::optional<QString>> appIDs;
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool, EventType type,
                             std::optional<QString> appID, QVariant, QVariantMap) override {
        EXPECT_EQ(context, TrackerContext::three_beam);
        EXPECT_EQ(type, EventType::system);
        events.append(event);
        appIDs.append(std::move(appID));
    }
};

class ToolCardContent : public testing::Test {
protected:
    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<EventCountingTracker> tracker = std::make_shared<EventCountingTracker>();
    Platform::ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<RecordingWorkspace> workspace = std::make_shared<RecordingWorkspace>();
    Platform::ScopedService<Platform::Workspace> installWorkspace{Platform::Workspace::slot(), workspace};
    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    Platform::ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};

    int results = 0;
    int limits = 0;

    std::unique_ptr<ToolCardContentView> contentFor(CoreToolStatus status, bool local = false, bool diff = false) {
        auto view = std::make_unique<ToolCardContentView>(
            std::move(status), diff, local, [this] { ++results; }, [this] { ++limits; });
        view->resize(440, 240);
        return view;
    }
    void advance(std::chrono::milliseconds step) {
        QCoreApplication::processEvents();
        clock->advance(step);
        QCoreApplication::processEvents();
    }
};

template <typename View>
View *caseViewAs(const ToolCardContentView &content) {
    return dynamic_cast<View *>(&content.caseView());
}

TEST_F(ToolCardContent, EachStatusShowsItsViewAndRunsItsActionEachTimeItAppears) {
    const struct {
        CoreToolStatus status;
        Shown shown;
        int results;
        int limits;
        QString title;
    } cases[] = {
        {CoreToolStatus::proposal("in", "out"), Shown::result, 1, 0, {}},
        {CoreToolStatus::unsupportedLanguage("fr"), Shown::languageNotSupported, 0, 0,
         LocalizedText::CoreToolsStateLanguageNotSupportedHeadline()},
        {CoreToolStatus::of(Kind::error), Shown::generalError, 0, 0,
         LocalizedText::CoreToolsStateGeneralErrorHeadline()},
        {CoreToolStatus::of(Kind::loading), Shown::skeleton, 0, 0, {}},
        {CoreToolStatus::of(Kind::tooManyRequests), Shown::tooManyRequests, 0, 0,
         LocalizedText::CoreToolsStateRateLimitHeadline()},
        {CoreToolStatus::of(Kind::premiumTeaser), Shown::premiumTeaser, 0, 0, {}},
        {CoreToolStatus::of(Kind::freeUserCharactersLimitReached), Shown::premiumPromotion, 0, 0, {}},
        {CoreToolStatus::of(Kind::premiumCharactersLimitReached), Shown::absoluteCharacterLimit, 0, 1,
         LocalizedText::CoreToolsStateCharacterLimitHeadline()},
        {CoreToolStatus::of(Kind::aiToolsCharactersLimitReached), Shown::absoluteCharacterLimit, 0, 1,
         LocalizedText::CoreToolsStateCharacterLimitHeadline()},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.status.description().toStdString());
        results = limits = 0;
        const auto content = contentFor(testCase.status);
        EXPECT_EQ(content->shown(), testCase.shown);
        EXPECT_EQ(results + limits, 0) << "nothing runs before the view appears";
        content->show();
        EXPECT_EQ(results, testCase.results);
        EXPECT_EQ(limits, testCase.limits);
        // Leaving and returning runs the action again.
        content->hide();
        content->show();
        EXPECT_EQ(results, 2 * testCase.results);
        EXPECT_EQ(limits, 2 * testCase.limits);
        QWidget &shown = content->caseView();
        switch (testCase.shown) {
        case Shown::result:
            EXPECT_NE(content->resultView(), nullptr);
            break;
        case Shown::skeleton:
            EXPECT_NE(dynamic_cast<SkeletonLoadingView *>(&shown), nullptr);
            break;
        case Shown::tooManyRequests:
            EXPECT_NE(dynamic_cast<TooManyRequestsView *>(&shown), nullptr);
            break;
        case Shown::premiumTeaser:
            EXPECT_NE(shown.findChild<PremiumTeaserView *>(), nullptr);
            break;
        case Shown::premiumPromotion:
            EXPECT_NE(dynamic_cast<CharacterLimitPremiumPromoView *>(&shown), nullptr);
            break;
        default:
            break;
        }
        if (!testCase.title.isEmpty()) {
            const auto *message = caseViewAs<ToolBoxErrorView>(*content);
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->title(), testCase.title);
        }
    }
}

TEST_F(ToolCardContent, StatusChangesRebuildButAProposalReplacingAProposalOnlyUpdates) {
    const auto content = contentFor(CoreToolStatus::of(Kind::loading));
    content->show();
    EXPECT_NE(caseViewAs<SkeletonLoadingView>(*content), nullptr);
    content->setStatus(CoreToolStatus::proposal("in", "first"), false);
    EXPECT_EQ(results, 1);
    QWidget *shownResult = &content->caseView();
    content->setStatus(CoreToolStatus::proposal("in", "second"), false);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(&content->caseView(), shownResult);
    EXPECT_EQ(content->resultView()->text(), "second");

    // Away and back: the view is built anew and appears again.
    content->setStatus(CoreToolStatus::of(Kind::premiumCharactersLimitReached), false);
    content->setStatus(CoreToolStatus::of(Kind::aiToolsCharactersLimitReached), false);
    EXPECT_EQ(limits, 1) << "the same notice stays";
    content->setStatus(CoreToolStatus::proposal("in", "third"), false);
    EXPECT_EQ(results, 2);
    EXPECT_EQ(content->resultView()->text(), "third");
}

TEST_F(ToolCardContent, TheLocalCaptionShowsUnderALocalProposalOnly) {
    const auto content = contentFor(CoreToolStatus::proposal("in", "out"), true);
    content->show();
    ASSERT_NE(content->localResultLabel(), nullptr);
    EXPECT_TRUE(content->localResultLabel()->isVisible());
    EXPECT_EQ(content->resultView()->text(), "out");
    EXPECT_FALSE(content->resultView()->text().contains(LocalResultLabel::text()));
    content->setStatus(CoreToolStatus::proposal("in", "model"), false);
    EXPECT_EQ(content->localResultLabel(), nullptr);
    content->setStatus(CoreToolStatus::of(Kind::error), true);
    EXPECT_EQ(content->localResultLabel(), nullptr);
}

TEST_F(ToolCardContent, TheResultIsTheSuggestionOrItsDiff) {
    EXPECT_EQ(CoreToolResultView::shownText("same text", "same text", false).text, "same text");
    EXPECT_TRUE(CoreToolResultView::shownText("a b", "a c", false).formats.isEmpty());
    const SimpleDiff::HighlightedText diff = CoreToolResultView::shownText("I has a apple", "I have an apple", true);
    QString highlighted;
    for (const QTextLayout::FormatRange &range : diff.formats)
        highlighted += diff.text.mid(range.start, range.length);
    EXPECT_EQ(highlighted.simplified(), "have an");
    EXPECT_FALSE(diff.text.contains("has"));
}

TEST_F(ToolCardContent, SkeletonBars) {
    const QSizeF size(300, 200);
    const qreal full = size.width() - SkeletonLoadingView::padding.left() - SkeletonLoadingView::padding.right();
    const struct {
        const char *name;
        SkeletonLoadingView::Style style;
        QList<qreal> widths;
    } cases[] = {
        {"one bar, short", {.elements = 1}, {SkeletonLoadingView::shortLastElementWidth}},
        {"one bar, full", {.elements = 1, .shortLastElement = false}, {full}},
        {"a short last bar", {.elements = 3}, {full, full, SkeletonLoadingView::shortLastElementWidth}},
        {"all full width", {.elements = 3, .shortLastElement = false}, {full, full, full}},
        {"none asked still shows one", {.elements = 0}, {SkeletonLoadingView::shortLastElementWidth}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QList<QRectF> bars = SkeletonLoadingView::barRects(testCase.style, size);
        QList<qreal> widths;
        for (const QRectF &bar : bars)
            widths.append(bar.width());
        EXPECT_EQ(widths, testCase.widths);
        for (qsizetype index = 0; index < bars.size(); ++index) {
            EXPECT_EQ(bars[index].left(), SkeletonLoadingView::padding.left());
            EXPECT_EQ(bars[index].top(),
                      SkeletonLoadingView::padding.top() + index * (6 + SkeletonLoadingView::spacing));
            EXPECT_EQ(bars[index].height(), 6);
        }
    }
}

TEST_F(ToolCardContent, TheSkeletonSweepsOneWayFromItsShowing) {
    EXPECT_EQ(SkeletonLoadingView::gradientOffset(0, 100), -100);
    EXPECT_LT(SkeletonLoadingView::gradientOffset(0.5, 100), 0) << "eased in: slow at first";
    EXPECT_NEAR(SkeletonLoadingView::gradientOffset(0.999, 100), 100, 1);

    SkeletonLoadingView skeleton;
    skeleton.resize(300, 80);
    EXPECT_FALSE(skeleton.isAnimating());
    skeleton.show();
    EXPECT_EQ(skeleton.phase(), 0);
    advance(1500ms);
    EXPECT_NEAR(skeleton.phase(), 0.5, 0.01);
    advance(1500ms);
    EXPECT_NEAR(skeleton.phase(), 0, 0.01) << "a new sweep in the same direction";
    skeleton.hide();
    EXPECT_FALSE(skeleton.isAnimating());
}

TEST_F(ToolCardContent, TheRevealStartsAgainEachTimeTheResultAppears) {
    EXPECT_EQ(AnimatedResultsView::maskOffset(0, 200, 80), -280);
    EXPECT_EQ(AnimatedResultsView::maskOffset(1, 200, 80), 0);

    CoreToolResultView result("a", "b", false);
    result.resize(400, 200);
    EXPECT_EQ(result.reveal().revealProgress(), 0);
    result.show();
    EXPECT_EQ(result.reveal().revealProgress(), 0);
    advance(500ms);
    const qreal halfway = result.reveal().revealProgress();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 0.5) << "eased in";
    advance(600ms);
    EXPECT_EQ(result.reveal().revealProgress(), 1);
    result.hide();
    EXPECT_EQ(result.reveal().revealProgress(), 0);
    result.show();
    EXPECT_EQ(result.reveal().revealProgress(), 0);
    advance(500ms);
    EXPECT_EQ(result.reveal().revealProgress(), halfway);
}

TEST_F(ToolCardContent, ThePromotionAndTheRateLimitRecordEachAppearance) {
    monitor->focus.set(AXMonitor::Focus{
        .app = {AppInfo{QStringLiteral("org.example.Writer")}, Platform::RunningApplication::empty()}});
    const auto content = contentFor(CoreToolStatus::of(Kind::freeUserCharactersLimitReached));
    content->show();
    content->hide();
    content->show();
    EXPECT_EQ(tracker->events,
              (QList<TrackerEvent>{TrackerEvent::shown_premium_teaser, TrackerEvent::shown_premium_teaser}));
    auto *promotion = caseViewAs<CharacterLimitPremiumPromoView>(*content);
    ASSERT_NE(promotion, nullptr);
    promotion->button().click();
    EXPECT_EQ(tracker->events.constLast(), TrackerEvent::clicked_go_premium_button);
    EXPECT_EQ(tracker->appIDs.constLast(), "org.example.Writer");
    ASSERT_EQ(workspace->opened.size(), 1u);
    EXPECT_EQ(workspace->opened[0], URL::premiumPage());

    tracker->events.clear();
    content->setStatus(CoreToolStatus::of(Kind::tooManyRequests), false);
    content->hide();
    content->show();
    EXPECT_EQ(tracker->events,
              (QList<TrackerEvent>{TrackerEvent::show_too_many_reqeust, TrackerEvent::show_too_many_reqeust}));
}

TEST_F(ToolCardContent, TheSkeletonRendersAtThreePhases) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        const QString suffix = appearance == Appearance::dark ? "-dark" : "-light";
        SkeletonLoadingView skeleton;
        skeleton.resize(440, 120);
        skeleton.show();
        // 0.3 s, 1.5 s and 2.5 s into the sweep.
        for (const auto &[step, name] : {std::pair{300ms, "early"}, {1200ms, "middle"}, {1000ms, "late"}}) {
            advance(step);
            TestSupport::saveRender(skeleton, QStringLiteral("ai-tools/skeleton-%1%2.png").arg(name, suffix));
        }
    }
}

}  // namespace
