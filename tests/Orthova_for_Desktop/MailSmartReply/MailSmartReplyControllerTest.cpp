// The smart reply's controller: availability and teaser, the card it follows, the analysis
// cache and the user-selection helper's trigger.
#include "MailSmartReplyDesktop.h"

#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"

using namespace Orthova;
using TNServices::MailSmartReplyAnswerOptions;

namespace {

class ControllerOnMail : public MailSmartReplyDesktop {
protected:
    // An analysis answer with these questions, each with Yes and No.
    static Reply questions(const QStringList &texts) {
        nlohmann::json data = nlohmann::json::array();
        for (const QString &text : texts)
            data.push_back({{"question", text.toStdString()}, {"optionA", "Yes"}, {"optionB", "No"}});
        return answer(data);
    }
};

TEST_F(ControllerOnMail, ABurstOfChangesStoresOneAvailability) {
    int stored = 0;
    QObject observer;
    controller->featureAvailability.subscribe(&observer, [&](Availability) { ++stored; });
    stored = 0;
    int asked = 0;
    availability = Availability::disabled;
    const auto alternate = [&] { return ++asked % 2 ? Availability::active : Availability::disabled; };
    // The rule of the test: alternating, so that no two signals in a row are equal.
    for (int change = 0; change < 20; ++change) {
        availability = alternate();
        focusMail(change % 2 ? QStringLiteral("com.apple.mail") : QStringLiteral("org.example.Editor"));
        advance(std::chrono::milliseconds(4));
    }
    EXPECT_EQ(stored, 0) << "nothing before 100 ms of quiet";
    advance(DesktopMailSmartReplyController::availabilityDebounce);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(controller->featureAvailability.value(), availability);
}

TEST_F(ControllerOnMail, WithTheProgramsRuleNothingIsEverOffered) {
    const auto unoffered = std::make_shared<DesktopMailSmartReplyController>(neighbours(), client);
    unoffered->start();
    checker->thread = QStringLiteral("Can we meet?");
    for (int change = 0; change < 20; ++change) {
        focusMail();
        checker->status.set(change % 2 ? Checker::Status::Case::checking : Checker::Status::Case::done);
        FocusElementGeometry::shared()->editorBounds.set(QRectF(change, 10, 300, 200));
        advance(std::chrono::milliseconds(150));
    }
    EXPECT_EQ(unoffered->featureAvailability.value(), Availability::unavailable);
    EXPECT_EQ(unoffered->teaserViewState.value(), TeaserViewState::hidden());
    EXPECT_TRUE(unoffered->emailThread().isEmpty());
    EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(ControllerOnMail, BecomingActiveReadsTheThreadAndAnalysesIt) {
    server.script(analyzePath, {questions({"Monday?", "Lunch?"})});
    const QUuid before = controller->submissionID.value();
    activateOn(QStringLiteral("Hi, can we meet on Monday? Lunch?"));
    ASSERT_TRUE(settleUntil([&] { return controller->status().value() == Status::Case::answerOptions; }));
    EXPECT_EQ(controller->featureAvailability.value(), Availability::active);
    EXPECT_EQ(controller->emailThread(), QStringLiteral("Hi, can we meet on Monday? Lunch?"));
    EXPECT_NE(controller->submissionID.value(), before);
    EXPECT_EQ(lastBody(analyzePath).at("content"), "Hi, can we meet on Monday? Lunch?");
    EXPECT_EQ(controller->status().options().size(), 2);
}

TEST_F(ControllerOnMail, TheTeaserShowsOnlyWhileEveryConditionHolds) {
    const FocusDisplayGeometry display{QRectF(0, 0, 1920, 1080), {}};
    const QRectF editor(12.5, 100, 300, 200);
    const AXMonitor::Focus focus = focusOn(QStringLiteral("com.apple.mail"));
    AXMonitor::Focus plugin = focus;
    plugin.hasActivePlugin = true;
    AXMonitor::Focus unsupported = focus;
    unsupported.supportsChecking = false;
    const auto visible = TeaserViewState::visible(12.5, 100);
    const auto hidden = TeaserViewState::hidden();
    const struct {
        const char *name;
        Availability availability;
        std::optional<FocusDisplayGeometry> display;
        std::optional<QRectF> editor;
        std::optional<AXMonitor::Focus> focus;
        bool dragging;
        Status status;
        TeaserViewState expected;
    } cases[] = {
        {"all hold", Availability::active, display, editor, focus, false, Status::Case::initial, visible},
        {"unavailable", Availability::unavailable, display, editor, focus, false, Status::Case::initial, hidden},
        {"disabled", Availability::disabled, display, editor, focus, false, Status::Case::initial, hidden},
        {"off every display", Availability::active, std::nullopt, editor, focus, false, Status::Case::initial, hidden},
        {"no focus", Availability::active, display, editor, std::nullopt, false, Status::Case::initial, hidden},
        {"unsupported field", Availability::active, display, editor, unsupported, false, Status::Case::initial, hidden},
        {"active plug-in", Availability::active, display, editor, plugin, false, Status::Case::initial, hidden},
        {"dragging", Availability::active, display, editor, focus, true, Status::Case::initial, hidden},
        {"reply generated", Availability::active, display, editor, focus, false, Status::generatedReply("Hi"), hidden},
        {"no editor frame", Availability::active, display, std::nullopt, focus, false, Status::Case::initial, hidden},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(DesktopMailSmartReplyController::teaserState(testCase.availability, testCase.display, testCase.editor,
                                                               testCase.focus, testCase.dragging, testCase.status),
                  testCase.expected);
    }

    // Published as its inputs change.
    FocusElementGeometry::shared()->focusDisplayGeometry.set(display);
    FocusElementGeometry::shared()->editorBounds.set(editor);
    focusMail();
    availability = Availability::active;
    checker->status.set(Checker::Status::Case::checking);
    advance(std::chrono::milliseconds(150));
    EXPECT_EQ(controller->teaserViewState.value(), visible);
    controller->setStatus(Status::generatedReply(QStringLiteral("Hi")));
    drain();
    EXPECT_EQ(controller->teaserViewState.value(), hidden);
    FocusElementGeometry::shared()->focusDisplayGeometry.set(std::nullopt);
    FocusElementGeometry::shared()->editorBounds.set(std::nullopt);
}

TEST_F(ControllerOnMail, TheCardStartsWhatItsStatusCallsFor) {
    server.script(analyzePath, {questions({"Monday?", "Lunch?"})});
    server.script(generatePath, {answer({{"title", "t"}, {"summary", "s"}, {"emailText", "Yes to both."}})});
    activateOn(QStringLiteral("Monday? Lunch?"));
    ASSERT_TRUE(settleUntil([&] { return controller->status().value() == Status::Case::answerOptions; }));
    const Status questionsFound = controller->status();

    // Answer options with questions: the card starts nothing.
    card->activeProposal.set(ActiveProposal::mailSmartReply());
    advance(std::chrono::milliseconds(50));
    EXPECT_EQ(controller->status(), questionsFound);

    // Another content, or none: back to the start, even while a task runs.
    card->activeProposal.set(ActiveProposal::none());
    drain();
    EXPECT_EQ(controller->status(), Status(Status::Case::initial));

    // Initial: the card analyses again, from the cache.
    card->activeProposal.set(ActiveProposal::mailSmartReply());
    ASSERT_TRUE(settleUntil([&] { return controller->status().value() == Status::Case::answerOptions; }));
    EXPECT_EQ(server.count(analyzePath), 1);

    // No questions: the card drafts a reply without answers.
    controller->setStatus(Status::answerOptions({}));
    card->activeProposal.set(ActiveProposal::mailSmartReply());
    ASSERT_TRUE(settleUntil([&] { return server.count(generatePath) == 1; }));
}

TEST_F(ControllerOnMail, TheCacheKeysThreadsByTheirDigestAndKeepsTheTenNewest) {
    EXPECT_EQ(DesktopMailSmartReplyController::cacheKey(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_NE(DesktopMailSmartReplyController::cacheKey(QStringLiteral("abc ")),
              DesktopMailSmartReplyController::cacheKey(QStringLiteral("abc")));

    server.script(analyzePath, {questions({"First?", "Second?"})});
    activateOn(QStringLiteral("thread 0"));
    ASSERT_TRUE(settleUntil([&] { return controller->analysisCache().items().size() == 1; }));
    for (int thread = 1; thread <= 10; ++thread) {
        checker->thread = QStringLiteral("thread %1").arg(thread);
        availability = Availability::disabled;
        focusMail();
        advance(std::chrono::milliseconds(150));
        activateOn(*checker->thread);
        ASSERT_TRUE(settleUntil([&] { return server.count(analyzePath) == thread + 1; }));
        ASSERT_TRUE(settleUntil([&] { return controller->status().value() == Status::Case::answerOptions; }));
    }
    const auto &items = controller->analysisCache().items();
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items.front().key, DesktopMailSmartReplyController::cacheKey(QStringLiteral("thread 10")));
    EXPECT_EQ(items.back().key, DesktopMailSmartReplyController::cacheKey(QStringLiteral("thread 1")))
        << "the eleventh evicted the oldest";

    // The same key again, without the cache: both kept, the newer found.
    server.script(analyzePath, {questions({"Newer?", "Still?"})});
    std::optional<QList<MailSmartReplyAnswerOptions>> found;
    drive(controller->analyze(true), &found);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->front().question, QStringLiteral("Newer?"));
    EXPECT_EQ(items.at(0).key, items.at(1).key);
    drive(controller->analyze(false), &found);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->front().question, QStringLiteral("Newer?"));
}

TEST_F(ControllerOnMail, TheSelectionHelperAnalysesDraftsOrShowsTheCard) {
    const Platform::ScopedService<Orthova::MailSmartReplyController> installed(
        Orthova::MailSmartReplyController::slot(), controller);
    server.script(analyzePath, {questions({"Monday?", "Lunch?"}), questions({})});
    server.script(generatePath, {answer({{"title", "t"}, {"summary", "s"}, {"emailText", "Thanks."}})});
    checker->thread = QStringLiteral("Monday? Lunch?");
    focusMail();

    // None yet: an analysis and the card; the thread was never read, so it fails here.
    controller->setStatus(Status::Case::draftingReply);
    UserSelectionHelper::triggerMailSmartReply();
    EXPECT_EQ(controller->status(), Status(Status::Case::initial));
    EXPECT_EQ(cardController->shows, 1);
    ASSERT_TRUE(settleOn(Status::Case::error));

    // Questions found: only the card.
    activateOn(*checker->thread);
    ASSERT_TRUE(settleUntil([&] { return controller->status().value() == Status::Case::answerOptions; }));
    UserSelectionHelper::triggerMailSmartReply();
    EXPECT_EQ(cardController->shows, 2);
    advance(std::chrono::milliseconds(50));
    EXPECT_EQ(server.count(analyzePath), 1);
    EXPECT_EQ(server.count(generatePath), 0);

    // No questions: a reply is drafted, no card.
    controller->dispatchAnalyzeMailThread(true);
    ASSERT_TRUE(settleOn(Status::answerOptions({})));
    UserSelectionHelper::triggerMailSmartReply();
    ASSERT_TRUE(settleUntil([&] { return server.count(generatePath) == 1; }));
    EXPECT_EQ(cardController->shows, 2);
}

}  // namespace
