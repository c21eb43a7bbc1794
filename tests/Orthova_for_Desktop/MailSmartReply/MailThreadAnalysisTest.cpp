// The analysis of a mail thread: what is sent, what the answers make of the status, the
// cache, the failures and cancellation.
#include "MailSmartReplyDesktop.h"

#include "Platform/Application/UserFullName.h"

using namespace Orthova;

namespace {

class ThreadAnalysis : public MailSmartReplyDesktop {
protected:
    static Reply questions(const std::vector<std::array<const char *, 3>> &options) {
        nlohmann::json data = nlohmann::json::array();
        for (const auto &[question, a, b] : options)
            data.push_back({{"question", question}, {"optionA", a}, {"optionB", b}});
        return answer(data);
    }
    static Reply quickReplies() {
        return answer(nlohmann::json::array({{{"title", "Yes"}, {"summary", "Agree"}, {"emailText", "Yes, Monday."}},
                                             {{"title", "No"}, {"summary", "Decline"}, {"emailText", "Not Monday."}}}));
    }
    int reports(const QString &summary) const { return int(log.lines().filter(summary).size()); }
};

TEST_F(ThreadAnalysis, ZeroOneOrSeveralQuestionsDecideWhatThePanelShows) {
    const struct {
        const char *name;
        Reply answer;
        Status status;
    } cases[] = {
        {"no question", questions({}), Status::answerOptions({})},
        {"one question: quick replies", questions({{"Monday?", "Yes", "No"}}),
         Status::quickReplies({{"Yes", "Agree", "Yes, Monday."}, {"No", "Decline", "Not Monday."}})},
        {"three questions", questions({{"A?", "Yes", "No"}, {"B?", "Yes", "No"}, {"C?", "Yes", "No"}}), Status()},
    };
    server.script(quickRepliesPath, {quickReplies()});
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        server.script(analyzePath, {testCase.answer});
        activateOn(QStringLiteral("Hi Ann, %1").arg(testCase.name));
        ASSERT_TRUE(settleUntil([&] {
            const Status::Case now = controller->status().value();
            return now == Status::Case::answerOptions || now == Status::Case::quickReplies;
        }));
        if (testCase.status != Status())
            EXPECT_EQ(controller->status(), testCase.status);
        else
            EXPECT_EQ(controller->status().options().size(), 3);
        availability = Availability::disabled;
        focusMail();
        advance(std::chrono::milliseconds(150));
    }
    EXPECT_EQ(server.count(quickRepliesPath), 1);
    const nlohmann::json sent = lastBody(analyzePath);
    EXPECT_EQ(sent.at("promptVersion"), 10);
    EXPECT_EQ(sent.at("variables").at("recipients"), "a, b");
    EXPECT_EQ(sent.at("variables").value("sender", std::string()), Platform::userFullName().toStdString());
    EXPECT_EQ(actions(), (std::vector<QString>{"submitted-mail-thread", "submitted-mail-thread",
                                               "submitted-single-question", "submitted-mail-thread"}));
    EXPECT_EQ(events.front().appID, QStringLiteral("com.apple.mail"));
}

TEST_F(ThreadAnalysis, AnswersAreCleanedAndTheCacheSparesTheSecondRequest) {
    server.script(analyzePath, {questions({{"| Monday |? ", "Yes | sure ", "||"}, {"B?", "Yes", "No"}})});
    activateOn(QStringLiteral("   "));
    ASSERT_TRUE(settleUntil([&] { return controller->status().value() == Status::Case::answerOptions; }));
    EXPECT_EQ(lastBody(analyzePath).at("content"), "   ") << "white space is sent as it is";
    const auto options = controller->status().options();
    EXPECT_EQ(options.front().question, QStringLiteral("Monday ?"));
    EXPECT_EQ(options.front().optionA, QStringLiteral("Yes  sure"));
    EXPECT_EQ(options.front().optionB, QString());
    EXPECT_NE(options.front().id, options.back().id);

    events.clear();
    log.clear();
    controller->dispatchAnalyzeMailThread(false);
    ASSERT_TRUE(settleOn(Status::answerOptions(options)));
    EXPECT_EQ(server.count(analyzePath), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.lines().filter(QStringLiteral("LANGUAGECODE")).isEmpty());

    controller->dispatchAnalyzeMailThread(true);
    ASSERT_TRUE(settleUntil([&] { return server.count(analyzePath) == 2 && !events.empty(); }));
    EXPECT_EQ(controller->analysisCache().items().size(), 2);
}

TEST_F(ThreadAnalysis, FailuresEndInTheirStatusAndReport) {
    const QString failed = QStringLiteral("Smart Reply Analyze returned returned NetworkingError");
    const struct {
        const char *name;
        std::optional<Reply> reply;
        QString app;
        Status status;
        int reports;
    } cases[] = {
        {"HTTP 500", Reply{500, {}, "{}"}, "com.apple.mail", Status::Case::error, 1},
        {"malformed JSON", Reply{200, {{"Content-Type", "application/json"}}, "{"}, "com.apple.mail",
         Status::Case::error, 1},
        {"no data: unchanged", Reply{200, {{"Content-Type", "application/json"}}, R"({"message":"ok"})"},
         "com.apple.mail", Status::Case::analyzingEmailThread, 0},
        {"another application in front", std::nullopt, "org.example.Editor", Status::Case::error, 0},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        log.clear();
        if (testCase.reply)
            server.script(analyzePath, {*testCase.reply});
        const int requests = server.count(analyzePath);
        activateOn(QStringLiteral("Monday? %1").arg(testCase.name));
        if (testCase.app != u"com.apple.mail") {
            focusMail(testCase.app);
            controller->dispatchAnalyzeMailThread(false);
        }
        ASSERT_TRUE(settleUntil([&] { return log.lines().filter(QStringLiteral("answer options")).size() > 0; }));
        EXPECT_EQ(controller->status(), testCase.status);
        EXPECT_EQ(controller->answerOptions(), std::nullopt);
        EXPECT_EQ(reports(failed), testCase.reports);
        if (!testCase.reply)
            EXPECT_TRUE(log.lines().contains(QStringLiteral(
                "analyze(sendToServer:) can not load mail answer options, current app bundle ID is nil.")));
        else
            EXPECT_EQ(server.count(analyzePath), requests + 1);
        availability = Availability::disabled;
        focusMail();
        advance(std::chrono::milliseconds(150));
    }
    EXPECT_TRUE(log.lines().filter(QStringLiteral("analyze(sendToServer:)")).size() > 0);
    EXPECT_EQ(controller->analysisCache().items().size(), 0) << "nothing kept of failures";

    // An empty thread is an error at once, without a request.
    const auto fresh = std::make_shared<DesktopMailSmartReplyController>(neighbours(), client);
    drive(fresh->analyze(false));
    EXPECT_EQ(fresh->status(), Status(Status::Case::error));
}

TEST_F(ThreadAnalysis, ANewerAnalysisCancelsTheRunningOneQuietly) {
    server.script(
        analyzePath,
        {Reply{200,
               {{"Content-Type", "application/json"}},
               json({{"data", nlohmann::json::array({{{"question", "Old?"}, {"optionA", "Y"}, {"optionB", "N"}}})},
                     {"message", "ok"}}),
               std::chrono::seconds(20)},
         questions({{"A?", "Yes", "No"}, {"B?", "Yes", "No"}})});
    activateOn(QStringLiteral("Monday?"));
    ASSERT_TRUE(settleUntil([&] { return server.count(analyzePath) == 1; }));
    controller->dispatchAnalyzeMailThread(true);
    ASSERT_TRUE(settleUntil([&] { return controller->status().value() == Status::Case::answerOptions; }));
    EXPECT_EQ(controller->status().options().front().question, QStringLiteral("A?"));
    server.releaseHeldReplies();
    advance(std::chrono::milliseconds(50));
    EXPECT_TRUE(log.lines().filter(QStringLiteral("NetworkingError")).isEmpty());
    EXPECT_EQ(controller->status().options().front().question, QStringLiteral("A?"));
    EXPECT_EQ(server.count(quickRepliesPath), 0) << "the old single question starts nothing";
}

}  // namespace
