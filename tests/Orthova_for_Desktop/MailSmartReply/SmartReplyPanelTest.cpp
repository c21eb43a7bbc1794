// The smart-reply panel: what each status shows, the pickers and the footer, the reply
// buttons, retry and the busy button, the local-result caption, and renders.
#include "MailSmartReplyDesktop.h"

#include "Orthova_for_Desktop/AITools/SkeletonLoadingView.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/MailSmartReply/MailSmartReplyView.h"
#include "Orthova_for_Desktop/MailSmartReply/SmartReplyActionFooter.h"
#include "Orthova_for_Desktop/MailSmartReply/SmartReplyAnswerOptionsView.h"
#include "Orthova_for_Desktop/MailSmartReply/SmartReplyOptionButton.h"
#include "Orthova_for_Desktop/MailSmartReply/SmartReplySingleQuestionOptionsView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/UIKit/LocalResultLabel.h"
#include "support/ScriptedNetworking.h"
#include "support/ViewRender.h"

using namespace Orthova;
using TNServices::MailSmartReplyAnswerOptions;
using Content = MailSmartReplyView::Content;

namespace {

class ReplyPanel : public MailSmartReplyDesktop {
protected:
    const QList<MailSmartReplyAnswerOptions> options{
        {"Can we meet on Monday at 10?", "Yes", "No", QUuid::createUuid()},
        {"Should I book a room for the whole team?", "Yes, book it", "No, not needed", QUuid::createUuid()}};
    const QList<TNServices::MailSmartReplyResponse> replies{
        {"Happy to meet on Monday", "Accepts the meeting at 10", "Monday at 10 works for me."},
        {"Suggest another day", "Asks to move the meeting to a later day of the same week, with a long summary",
         "Could we meet on Wednesday instead?"},
        {"Decline politely", "Says no for now", "I am afraid I cannot make it."}};

    // The panel on a status, laid out at the card's size.
    std::unique_ptr<MailSmartReplyView> panel(const Status &status) {
        controller->setStatus(status);
        auto view = std::make_unique<MailSmartReplyView>(controller);
        view->resize(360, 320);
        view->show();
        drain();
        return view;
    }
    QString submitTitle(const MailSmartReplyView &view) const { return view.footer()->mainButton()->text(); }
};

TEST_F(ReplyPanel, EachStatusShowsItsTitleContentAndFooter) {
    const struct {
        Status status;
        const QString &title;
        Content content;
        bool footer;
    } cases[] = {
        {Status::answerOptions({}), LocalizedText::MailSmartReplyHeaderTitleQuestions(), Content::answerOptions, true},
        {Status::quickReplies({}), LocalizedText::MailSmartReplyHeaderTitleSingleQuestionAnswers(),
         Content::quickReplies, false},
        {Status::Case::analyzingEmailThread, LocalizedText::MailSmartReplyHeaderTitleAnalyzing(), Content::loading,
         true},
        {Status::Case::draftingReply, LocalizedText::MailSmartReplyHeaderTitleGenerating(), Content::loading, true},
        {Status::Case::error, LocalizedText::MailSmartReplyHeaderTitleQuestions(), Content::error, false},
        {Status::Case::initial, LocalizedText::MailSmartReplyHeaderTitleQuestions(), Content::loading, false},
        {Status::Case::draftingDirectReply, LocalizedText::MailSmartReplyHeaderTitleQuestions(), Content::loading,
         false},
        {Status::generatedReply("Hi"), LocalizedText::MailSmartReplyHeaderTitleQuestions(), Content::loading, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(description(testCase.status).toStdString());
        EXPECT_EQ(MailSmartReplyView::headerTitle(testCase.status.value()), testCase.title);
        EXPECT_EQ(MailSmartReplyView::contentFor(testCase.status.value()), testCase.content);
        const auto view = panel(testCase.status);
        EXPECT_EQ(view->title(), testCase.title);
        EXPECT_EQ(view->footer() != nullptr, testCase.footer);
        if (testCase.content == Content::loading) {
            EXPECT_NE(qobject_cast<SkeletonLoadingView *>(view->contentView()), nullptr);
        }
    }
    const auto empty = panel(Status::answerOptions({}));
    EXPECT_EQ(submitTitle(*empty), LocalizedText::MailSmartReplyFooterActionSubmitPartial());
}

TEST_F(ReplyPanel, PickingEveryAnswerMakesTheSubmitFullAndNoAnswerPartialAgain) {
    server.script(analyzePath,
                  {answer(nlohmann::json::array({{{"question", "A?"}, {"optionA", "Yes"}, {"optionB", "No"}},
                                                 {{"question", "B?"}, {"optionA", "Yes"}, {"optionB", "No"}}}))});
    activateOn(QStringLiteral("A? B?"));
    ASSERT_TRUE(settleUntil([&] { return controller->status().value() == Status::Case::answerOptions; }));
    const auto view = panel(controller->status());
    const auto *pickers = qobject_cast<SmartReplyAnswerOptionsView *>(view->contentView());
    ASSERT_NE(pickers, nullptr);
    ASSERT_EQ(pickers->rowCount(), 2);
    EXPECT_EQ(submitTitle(*view), LocalizedText::MailSmartReplyFooterActionSubmitPartial());

    pickers->picker(0)[1]->click();
    drain();
    EXPECT_EQ(submitTitle(*view), LocalizedText::MailSmartReplyFooterActionSubmitPartial());
    pickers->picker(1)[2]->click();
    drain();
    EXPECT_EQ(submitTitle(*view), LocalizedText::MailSmartReplyFooterActionSubmitFull());
    EXPECT_TRUE(std::holds_alternative<PrimaryButton>(view->footer()->mainButton()->buttonStyle()));
    const auto ids = controller->status().options();
    EXPECT_EQ(controller->selectedAnswers.value(),
              (QHash<QUuid, QString>{{ids.at(0).id, QStringLiteral("Yes")}, {ids.at(1).id, QStringLiteral("No")}}));

    pickers->picker(0)[0]->click();
    drain();
    EXPECT_EQ(submitTitle(*view), LocalizedText::MailSmartReplyFooterActionSubmitPartial());
    EXPECT_TRUE(pickers->picker(0)[0]->isChecked());
    EXPECT_EQ(controller->selectedAnswers.value().size(), 1);

    server.script(generatePath, {answer({{"title", "t"}, {"summary", "s"}, {"emailText", "No."}})});
    view->footer()->mainButton()->click();
    ASSERT_TRUE(settleUntil([&] { return server.count(generatePath) == 1; }));
    EXPECT_EQ(lastBody(generatePath).at("variables").at("answersText"), "Q: B?\nA: No");
}

TEST_F(ReplyPanel, TheNthReplyWritesItsOwnTextAndReportsItsIndex) {
    focusMail();
    const auto view = panel(Status::quickReplies(replies));
    const auto *list = qobject_cast<SmartReplySingleQuestionOptionsView *>(view->contentView());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->buttons().size(), 3);
    EXPECT_EQ(list->buttons().at(1)->titleText()->text(), replies.at(1).title);
    list->buttons().at(1)->click();
    ASSERT_TRUE(settleUntil([&] { return !events.empty(); }));
    EXPECT_EQ(keyDowns().join(QString()), replies.at(1).emailText);
    EXPECT_EQ(events.back().properties.value("optionIndex"), 1);
    EXPECT_EQ(events.back().properties.value("actionSource"), "clicked-submit-single-follow-up");
}

TEST_F(ReplyPanel, RetrySkipsTheCacheAndTheBusyButtonDoesNothing) {
    server.script(analyzePath,
                  {answer(nlohmann::json::array({{{"question", "A?"}, {"optionA", "Yes"}, {"optionB", "No"}},
                                                 {{"question", "B?"}, {"optionA", "Yes"}, {"optionB", "No"}}}))});
    activateOn(QStringLiteral("A? B?"));
    ASSERT_TRUE(settleUntil([&] { return controller->status().value() == Status::Case::answerOptions; }));
    const auto view = panel(Status::Case::error);
    auto *retry = view->findChild<KitButton *>(QStringLiteral("retry"));
    ASSERT_NE(retry, nullptr);
    retry->click();
    ASSERT_TRUE(settleUntil([&] {
        return server.count(analyzePath) == 2 && controller->status().value() == Status::Case::answerOptions;
    })) << "the cached thread asked again";

    controller->setStatus(Status::Case::analyzingEmailThread);
    drain();
    ASSERT_NE(view->footer(), nullptr);
    ASSERT_TRUE(view->footer()->isBusy());
    view->footer()->mainButton()->click();
    advance(std::chrono::milliseconds(50));
    EXPECT_EQ(controller->status(), Status(Status::Case::analyzingEmailThread));
    EXPECT_EQ(server.count(generatePath), 0);

    view->closeButton()->click();
    EXPECT_EQ(cardController->hides, QList<bool>{true});
}

TEST_F(ReplyPanel, TheCaptionMarksLocalResultsOnly) {
    EXPECT_NE(panel(Status::quickReplies(replies))->localResultLabel(), nullptr) << "the back end on loopback";
    ScriptedNetworking remote;
    const auto elsewhere = std::make_shared<DesktopMailSmartReplyController>(neighbours(), remote);
    MailSmartReplyView view(elsewhere);
    EXPECT_EQ(view.localResultLabel(), nullptr);
}

TEST_F(ReplyPanel, Renders) {
    const struct {
        const char *name;
        Status status;
    } cases[] = {
        {"questions", Status::answerOptions(options)},
        {"quick-replies", Status::quickReplies(replies)},
        {"analysing", Status::Case::analyzingEmailThread},
        {"error", Status::Case::error},
    };
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        for (const auto &testCase : cases) {
            const auto view = panel(testCase.status);
            if (testCase.status.value() == Status::Case::answerOptions)
                controller->selectedAnswers.set({{options.at(0).id, QStringLiteral("Yes")}});
            drain();
            TestSupport::saveRender(
                *view, QStringLiteral("mail-smart-reply/%1-%2.png")
                           .arg(QLatin1String(testCase.name),
                                appearance == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light")));
            controller->selectedAnswers.set({});
        }
    }
}

}  // namespace
