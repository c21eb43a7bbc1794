// Replies: to several questions from the picked answers, quick replies to a single one, and
// writing a reply at the start of the message.
#include "MailSmartReplyDesktop.h"

#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"

using namespace Orthova;
using TNServices::MailSmartReplyAnswerOptions;

namespace {

class ReplyGeneration : public MailSmartReplyDesktop {
protected:
    // The thread analysed into these questions (Yes or No each); their options.
    QList<MailSmartReplyAnswerOptions> analysed(const QStringList &questions) {
        nlohmann::json data = nlohmann::json::array();
        for (const QString &question : questions)
            data.push_back({{"question", question.toStdString()}, {"optionA", "Yes"}, {"optionB", "No"}});
        server.script(analyzePath, {answer(data)});
        activateOn(QStringLiteral("Hi, %1").arg(questions.join(u' ')));
        EXPECT_TRUE(settleUntil([&] { return controller->status().value() == Status::Case::answerOptions; }));
        events.clear();
        return controller->status().options();
    }
    static Reply generated(const char *emailText) {
        return answer({{"title", "Reply"}, {"summary", "s"}, {"emailText", emailText}});
    }
};

TEST_F(ReplyGeneration, TwoOfThreeAnsweredAreSentInOrderAndTheReplyIsWrittenAtTheStart) {
    const auto options = analysed({"Monday?", "Lunch?", "Tom?"});
    server.script(generatePath, {generated("Yes to Monday, Tom comes.")});
    controller->selectedAnswers.set(
        {{options.at(2).id, QStringLiteral("Yes")}, {options.at(0).id, QStringLiteral("No")}});
    card->activeProposal.set(ActiveProposal::mailSmartReply());
    drain();
    controller->dispatchGenerateMultiQuestionsReply();
    ASSERT_TRUE(settleUntil([&] { return card->clears == 1; }));

    const nlohmann::json variables = lastBody(generatePath).at("variables");
    EXPECT_EQ(variables.at("answersText"), "Q: Monday?\nA: No\n\nQ: Tom?\nA: Yes");
    EXPECT_EQ(variables.at("recipients"), "a, b");
    EXPECT_EQ(lastBody(generatePath).at("promptVersion"), 9);
    EXPECT_EQ(keyDowns().join(QString()), QStringLiteral("Yes to Monday, Tom comes."));
    EXPECT_EQ(AppGroupDefaults::shared()->appliedSuggestions(), 1);
    // The card's change reaches the controller in a queued delivery.
    EXPECT_TRUE(settleUntil([&] { return controller->status() == Status(Status::Case::initial); }))
        << "the cleared card starts over";
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].properties.value("action"), "submitted-multiple-questions");
    EXPECT_EQ(events[1].properties, (QVariantMap{{"action", "applied-smart-reply"},
                                                 {"actionSource", "clicked-submit-follow-up"},
                                                 {"followUpQuestions", 3},
                                                 {"answeredQuestions", 2}}));
    EXPECT_EQ(events[1].type, Tracker::EventType::user);
    EXPECT_EQ(events[2].properties.value("action"), "inserted-smart-reply");
    EXPECT_EQ(events[2].properties.value("actionSource"), "clicked-submit-follow-up");
    EXPECT_FALSE(events[2].properties.value("optionIndex").isValid());
}

TEST_F(ReplyGeneration, WithoutQuestionsTheReplyIsDirectAndNoAnswersAreCounted) {
    analysed({});
    server.script(
        generatePath,
        {Reply{200,
               {{"Content-Type", "application/json"}},
               json({{"data", {{"title", "t"}, {"summary", "s"}, {"emailText", "Thanks!"}}}, {"message", "ok"}}),
               std::chrono::seconds(20)}});
    controller->dispatchGenerateMultiQuestionsReply();
    ASSERT_TRUE(settleOn(Status::Case::draftingDirectReply));
    server.releaseHeldReplies();
    ASSERT_TRUE(settleUntil([&] { return card->clears == 1; }));
    EXPECT_EQ(lastBody(generatePath).at("variables").at("answersText"), "");
    EXPECT_EQ(actions(), (std::vector<QString>{"submitted-multiple-questions", "inserted-smart-reply"}));
}

TEST_F(ReplyGeneration, FailuresOfTheReplyToSeveralQuestions) {
    const struct {
        const char *name;
        Reply reply;
        QString report;
    } cases[] = {
        {"HTTP 500", Reply{500, {}, "{}"}, "Generate multi question Smart Reply failed with NetworkingError"},
        {"no data", Reply{200, {{"Content-Type", "application/json"}}, R"({"message":"ok"})"},
         "Generate multi question Smart Reply failed with NetworkingError"},
        {"an empty reply", generated(""), "Generate multi question reply returned empty response"},
    };
    analysed({"Monday?", "Lunch?"});
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        log.clear();
        server.script(generatePath, {testCase.reply});
        controller->dispatchGenerateMultiQuestionsReply();
        ASSERT_TRUE(settleOn(Status::Case::error));
        ASSERT_TRUE(settleUntil([&] { return log.lines().filter(QStringLiteral("reply empty")).size() == 1; }));
        EXPECT_EQ(log.lines().filter(testCase.report).size(), 1);
        EXPECT_EQ(card->clears, 0);
    }
    focusMail(QStringLiteral("org.example.Editor"));
    controller->dispatchGenerateMultiQuestionsReply();
    ASSERT_TRUE(settleUntil([&] {
        return log.lines().contains(
            QStringLiteral("generateMultiQuestionsReply() can not generate mail reply, current app bundle ID is nil."));
    }));
    EXPECT_EQ(controller->status(), Status(Status::Case::error));
}

TEST_F(ReplyGeneration, QuickRepliesCancelAPendingReplyQuietlyAndReportTheirFailures) {
    analysed({"Monday?", "Lunch?"});
    server.script(
        generatePath,
        {Reply{200,
               {{"Content-Type", "application/json"}},
               json({{"data", {{"title", "t"}, {"summary", "s"}, {"emailText", "Too late."}}}, {"message", "ok"}}),
               std::chrono::seconds(20)}});
    server.script(quickRepliesPath,
                  {answer(nlohmann::json::array({{{"title", "Yes"}, {"summary", "s"}, {"emailText", "Yes."}}}))});
    controller->dispatchGenerateMultiQuestionsReply();
    ASSERT_TRUE(settleUntil([&] { return server.count(generatePath) == 1; }));
    controller->dispatchGenerateQuickReplies();
    ASSERT_TRUE(settleOn(Status::quickReplies({{"Yes", "s", "Yes."}})));
    server.releaseHeldReplies();
    advance(std::chrono::milliseconds(50));
    EXPECT_TRUE(log.lines().filter(QStringLiteral("NetworkingError")).isEmpty());
    EXPECT_EQ(controller->status(), Status::quickReplies({{"Yes", "s", "Yes."}}));
    EXPECT_TRUE(poster->posted().empty()) << "the cancelled reply is not written";
    EXPECT_EQ(lastBody(quickRepliesPath).at("promptVersion"), 8);

    const struct {
        const char *name;
        Reply reply;
        QString report;
    } failures[] = {
        {"HTTP 500", Reply{500, {}, "{}"}, "Generate single question Smart Reply failed with NetworkingError"},
        {"no data", Reply{200, {{"Content-Type", "application/json"}}, R"({"message":"ok"})"},
         "Generate single question Smart Reply failed with NetworkingError"},
        {"no replies", answer(nlohmann::json::array()), "Generate single question Smart Reply returned empty response"},
    };
    for (const auto &testCase : failures) {
        SCOPED_TRACE(testCase.name);
        log.clear();
        server.script(quickRepliesPath, {testCase.reply});
        controller->dispatchGenerateQuickReplies();
        ASSERT_TRUE(settleUntil([&] { return log.lines().filter(QStringLiteral("replies empty")).size() == 1; }));
        EXPECT_EQ(controller->status(), Status(Status::Case::error));
        EXPECT_EQ(log.lines().filter(testCase.report).size(), 1);
    }
}

TEST_F(ReplyGeneration, TheCheckingLanguageIsSentByItsEnglishName) {
    analysed({"Monday?", "Lunch?"});
    server.script(generatePath, {generated("Ja.")});
    const struct {
        std::optional<SupportedLanguageVariant> language;
        std::optional<std::string> name;
    } cases[] = {{std::nullopt, std::nullopt}, {SupportedLanguageVariant::de_de, "German"}};
    int sent = 0;
    for (const auto &testCase : cases) {
        checker->language.set(testCase.language);
        controller->setStatus(Status::answerOptions(*controller->answerOptions()));
        controller->dispatchGenerateMultiQuestionsReply();
        ASSERT_TRUE(settleUntil([&] { return server.count(generatePath) == sent + 1; }));
        ++sent;
        ASSERT_TRUE(settleUntil([&] { return controller->status().value() == Status::Case::initial; }));
        const nlohmann::json variables = lastBody(generatePath).at("variables");
        if (testCase.name)
            EXPECT_EQ(variables.at("emailLanguage"), *testCase.name);
        else
            EXPECT_FALSE(variables.contains("emailLanguage"));
    }
}

TEST_F(ReplyGeneration, ShortRepliesAreTypedLongOnesPastedAtTheStartOfTheBody) {
    focusMail();
    const struct {
        const char *name;
        QString reply;
        QStringList downs;
    } cases[] = {
        {"140 characters are typed", QString(140, u'x'), {}},
        {"141 are pasted", QString(141, u'y'), {"9+cmd"}},
        {"nothing presses Delete once", QString(), {"51"}},
    };
    int applied = 0;
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        poster->clearPosted();
        drive(controller->applySmartReply(testCase.reply, QStringLiteral("clicked-submit-single-follow-up"), 2));
        if (testCase.downs.isEmpty())
            EXPECT_EQ(keyDowns().join(QString()), testCase.reply);
        else
            EXPECT_EQ(keyDowns(), testCase.downs);
        EXPECT_EQ(AppGroupDefaults::shared()->appliedSuggestions(), ++applied);
    }
    EXPECT_EQ(events.back().properties, (QVariantMap{{"action", "inserted-smart-reply"},
                                                     {"actionSource", "clicked-submit-single-follow-up"},
                                                     {"optionIndex", 2}}));
}

TEST_F(ReplyGeneration, AFailedInsertionKeepsTheCard) {
    const Platform::AXUIElement roleless = desktop->addElement(*desktop->element(QStringLiteral("own")), QString());
    body = roleless;
    focusMail();
    card->activeProposal.set(ActiveProposal::mailSmartReply());
    controller->setStatus(Status::quickReplies({{"t", "s", "Yes."}}));
    drain();
    drive(controller->applySmartReply(QStringLiteral("Yes."), QStringLiteral("clicked-submit-single-follow-up"), 0));
    EXPECT_EQ(log.lines().filter(QStringLiteral("Failed to apply email reply")).size(), 1);
    EXPECT_EQ(card->clears, 0);
    EXPECT_EQ(controller->status(), Status::quickReplies({{"t", "s", "Yes."}}));
    EXPECT_EQ(AppGroupDefaults::shared()->appliedSuggestions(), 0);
    EXPECT_TRUE(events.empty());

    monitor->focus.set(std::nullopt);
    drive(controller->applySmartReply(QStringLiteral("Yes."), QStringLiteral("x"), std::nullopt));
    EXPECT_TRUE(
        log.lines().contains(QStringLiteral("applySmartReply(text:actionSource:optionIndex:) > no focus element")));
}

}  // namespace
