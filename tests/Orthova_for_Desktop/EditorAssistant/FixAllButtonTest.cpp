#include "EditorAssistantTestDesktop.h"

#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantFixAllButton.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include "support/ViewRender.h"

using namespace Orthova;
using Status = Checker::Status;
using Case = Checker::Status::Case;

namespace {

class FixAllButton : public EditorAssistantTestDesktop {};

TEST_F(FixAllButton, CountsTheRegularIssuesOfEachStatus) {
    const Checker::ProposalCounts mixed{.style = 1, .punctuation = 2, .grammar = 3, .recommendations = 4, .other = 5};
    const Checker::ProposalCounts recommendations{.recommendations = 6};
    const Checker::ProposalCounts seven{.grammar = 7};
    const struct {
        const char *name;
        QList<Status> statuses;
        int count;
    } cases[] = {
        {"style, punctuation, grammar and other", {Status::proposals(mixed, {})}, 11},
        {"recommendations only", {Status::proposals(recommendations, {})}, 0},
        {"paywalled only", {Status::proposals({}, mixed)}, 0},
        {"checking keeps", {Status::proposals(seven, {}), Case::checking}, 7},
        {"sentences split keeps", {Status::proposals(seven, {}), Case::sentenceSplittingDone}, 7},
        {"error",
         {Status::proposals(seven, {}),
          Status::error(OVCore::TextFieldError(OVCore::TextFieldErrorCategory::cancelled))},
         0},
        {"blocked", {Status::proposals(seven, {}), Case::blocked}, 0},
        {"disabled", {Status::proposals(seven, {}), Case::appDisabled}, 0},
        {"done", {Status::proposals(seven, {}), Case::done}, 0},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        checker->status.set(Case::done);
        EditorAssistantFixAllButtonViewModel model;
        EditorAssistantFixAllButton bar(model);
        for (const Status &status : testCase.statuses) {
            checker->status.set(status);
            drain();
        }
        EXPECT_EQ(model.regularErrorCount.value(), testCase.count);
        EXPECT_EQ(bar.isHidden(), testCase.count == 0);
    }
}

TEST_F(FixAllButton, AModelMadeDuringProposalsCountsOnItsFirstDelivery) {
    checker->status.set(Status::proposals({.grammar = 2}, {}));
    EditorAssistantFixAllButtonViewModel model;
    EXPECT_EQ(model.regularErrorCount.value(), 0);
    drain();
    EXPECT_EQ(model.regularErrorCount.value(), 2);
}

TEST_F(FixAllButton, CountTextAndLabel) {
    EXPECT_EQ(EditorAssistantFixAllButton::countText(99), "99");
    EXPECT_EQ(EditorAssistantFixAllButton::countText(100), "99+");

    const auto marked = EditorAssistantFixAllButton::labelText(QStringLiteral("Fix %{count} issues at once"),
                                                               QStringLiteral("%{count} issues"), 120);
    EXPECT_EQ(marked.text, "Fix 99+ issues at once");
    ASSERT_TRUE(marked.highlight.has_value());
    EXPECT_EQ(marked.text.mid(marked.highlight->first, marked.highlight->second), "99+ issues");

    const auto plain = EditorAssistantFixAllButton::labelText(QStringLiteral("Fix %{count} issues"),
                                                              QStringLiteral("%{count} mistakes"), 3);
    EXPECT_EQ(plain.text, "Fix 3 issues");
    EXPECT_FALSE(plain.highlight.has_value());

    // The shipped texts: the highlight lies in the label.
    EXPECT_TRUE(EditorAssistantFixAllButton::labelText(4).highlight.has_value());
}

TEST_F(FixAllButton, AcceptAllAppliesThenRecordsTheEvent) {
    const Platform::AXUIElement window = launch(QStringLiteral("org.example.Writer"));
    focusOn(QStringLiteral("org.example.Writer"), addText(window, QStringLiteral("AXTextArea"), QStringLiteral("x")));
    drive(EditorAssistantFixAllButton::acceptAll());
    ASSERT_EQ(tracker->events.size(), 1);
    const auto &event = tracker->events.first();
    EXPECT_EQ(event.event, TrackerEvent::card_interaction);
    EXPECT_EQ(event.context, TrackerContext::suggestion_card);
    EXPECT_EQ(event.appID, "org.example.Writer");
    EXPECT_EQ(event.properties, (QVariantMap{{"action", "accepted"}, {"actionSource", "accept_all_quick_fix"}}));

    monitor->focus.set(std::nullopt);
    drive(EditorAssistantFixAllButton::acceptAll());
    EXPECT_FALSE(tracker->events.last().appID.has_value());
}

TEST_F(FixAllButton, ALabelTooLongForTheSidebarWrapsOntoASecondLineInsteadOfBeingCut) {
    checker->status.set(Status::proposals({.grammar = 3}, {}));
    EditorAssistantFixAllButtonViewModel model;
    drain();
    EditorAssistantFixAllButton bar(model);
    // The writing tab's width in a sidebar of the default size.
    bar.resize(288, bar.sizeHint().height());
    bar.show();
    drain();
    bar.resize(288, bar.sizeHint().height());
    drain();
    const QFontMetrics metrics(Font::semiBold14());
    const QString text = bar.shownLabel().text;
    ASSERT_GT(metrics.horizontalAdvance(text), bar.labelGeometry().width()) << "the label fits one line at this width";
    EXPECT_EQ(EditorAssistantFixAllButton::labelLineCount(text, bar.labelGeometry().width()), 2);
    EXPECT_GE(bar.labelGeometry().height(), 2 * metrics.height()) << "the bar makes room for the second line";
    EXPECT_EQ(EditorAssistantFixAllButton::labelLineCount(text, 10000), 1);
    TestSupport::saveRender(bar, QStringLiteral("editor-assistant/fix-all-bar-wrapped.png"));
}

TEST_F(FixAllButton, Renders) {
    checker->status.set(Status::proposals({.grammar = 12}, {}));
    EditorAssistantFixAllButtonViewModel model;
    drain();
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        EditorAssistantFixAllButton bar(model);
        bar.resize(360, bar.sizeHint().height());
        TestSupport::saveRender(bar, QStringLiteral("editor-assistant/fix-all-bar-%1.png")
                                         .arg(appearance == Appearance::dark ? "dark" : "light"));
    }
}

}  // namespace
