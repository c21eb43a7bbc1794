#include "CheckRoadFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedServer.h"

using namespace std::chrono_literals;
using namespace Orthova;
using Category = OVCore::TextFieldErrorCategory;
using Status = Checker::Status;

namespace {

// A signed-in user whose text has one issue on screen; the checking server then fails.
class CheckerErrorsTest : public CheckRoadFixture {
protected:
    void SetUp() override {
        account->setCredentials(QStringLiteral("token-1"), QStringLiteral("ann@example.com"), 7);
        useEngine();
        useTasks(server.baseURL().resolved(QUrl(QStringLiteral("v2/"))));
        setHostText(QStringLiteral("This is a tset."));
        focusField();
        drain();
        server.script("/v2/check", {{200, {}, tsetAnswer()}});
        requestCheck();
        ASSERT_TRUE(finishCheck());
        ASSERT_EQ(checker->outcome().value().correctionProposals.size(), 1);
    }
    // Checks again with the server answering status; whether the check ended with its completion.
    bool failNextCheck(int status) {
        server.script("/v2/check", {{status, {}, R"({"error":"no"})"}});
        bool completed = false;
        requestCheck([&] { completed = true; });
        drain();
        clock->advance(DesktopCheckerTasks::engineDelay);
        return TestSupport::waitUntil([&] { return completed; }, std::chrono::seconds(20));
    }
    int reports() const {
        int count = 0;
        for (const QString &line : reported.lines())
            count += line.startsWith(QStringLiteral("❌ Checking the text failed")) ? 1 : 0;
        return count;
    }
    int registeredFields() {
        return onActor([this] { return int(registry->textFields().items().size()); });
    }

    TestSupport::ScriptedServer server;
    LogCapture reported{{.category = QStringLiteral("Tracker")}};
};

TEST_F(CheckerErrorsTest, EachCategoryGivesItsStatusAndSideEffects) {
    struct Case {
        int status;
        std::optional<Category> shown;  // nothing: no error shown
        bool reported;
    };
    const Case cases[] = {
        {502, std::nullopt, false},
        {503, Category::connectionError, false},
        {422, Category::languageNotSupported, false},
        {413, Category::inputTooLong, true},
        {429, Category::tooManyRequests, true},
        {500, Category::runtimeError, true},
    };
    for (const Case &check : cases) {
        SCOPED_TRACE(check.status);
        server.script("/v2/check", {{200, {}, tsetAnswer()}});
        requestCheck();
        ASSERT_TRUE(finishCheck());
        const int reportsBefore = reports();

        EXPECT_TRUE(failNextCheck(check.status));
        if (check.shown) {
            ASSERT_EQ(checker->status.value().value, Status::Case::error);
            EXPECT_EQ(checker->status.value().textFieldError->category(), *check.shown);
            EXPECT_TRUE(checker->outcome().value().correctionProposals.isEmpty());
            EXPECT_TRUE(checker->outcome().value().coreProposals.isEmpty());
        } else {
            // The check's own progress stays: no error, the proposals before.
            EXPECT_NE(checker->status.value().value, Status::Case::error);
            EXPECT_EQ(checker->outcome().value().correctionProposals.size(), 1);
        }
        EXPECT_EQ(reports() - reportsBefore, check.reported ? 1 : 0);
        EXPECT_TRUE(tracker->events.empty());
        EXPECT_EQ(account->clears, 0);
        EXPECT_EQ(logoutRequests, 0);
    }
}

// The rejected token is dropped with the engine fields that hold it, so the sign-out happens
// once and the next check goes out without it.
TEST_F(CheckerErrorsTest, RejectedCredentialsSignOutOnce) {
    EXPECT_EQ(registeredFields(), 1);
    EXPECT_TRUE(failNextCheck(401));
    EXPECT_EQ(checker->status.value().textFieldError->category(), Category::invalidCredentials);
    EXPECT_EQ(reports(), 1);
    ASSERT_EQ(tracker->events.size(), 1u);
    EXPECT_EQ(tracker->events[0].event, TrackerEvent::invalidated_session);
    EXPECT_EQ(tracker->events[0].context, TrackerContext::user);
    EXPECT_EQ(tracker->events[0].type, Tracker::EventType::error);
    EXPECT_EQ(tracker->events[0].properties, (QVariantMap{{"reason", "invalid_credentials"}}));
    EXPECT_EQ(account->clears, 1);
    EXPECT_FALSE(account->token());
    EXPECT_EQ(logoutRequests, 1);
    EXPECT_EQ(registeredFields(), 0);

    server.script("/v2/check", {{200, {}, tsetAnswer()}});
    requestCheck();
    ASSERT_TRUE(finishCheck());
    EXPECT_FALSE(server.requests().back().header("Authorization"));
    EXPECT_EQ(checker->status.value().value, Status::Case::proposals);
    EXPECT_EQ(logoutRequests, 1);
}

// A rephrasing the server fails gives the card no proposals (its "No suggestions"), and the
// failure is reported, or logged for a service that is away: never a silent nothing.
TEST_F(CheckerErrorsTest, AFailedRephrasingIsReportedAndGivesNoProposals) {
    const struct {
        int status;
        bool reported;
    } cases[] = {{400, true}, {500, true}, {503, false}};
    LogCapture logged{{.category = QStringLiteral("Checker")}};
    for (const auto &[status, isReported] : cases) {
        SCOPED_TRACE(status);
        server.script("/v2/rephrase", {{status, {}, R"({"error":{"message":"no"},"traceID":"t"})"}});
        const int reportsBefore = int(reported.lines().filter(QStringLiteral("getParaphrasingProposals")).size());
        const int loggedBefore = int(logged.lines().filter(QStringLiteral("connection errors")).size());
        EXPECT_TRUE(TestSupport::runToCompletion(
                        checker->getParaphrasingProposals(*checker->sentenceRanges().value().at(0), hostApp, {}))
                        .isEmpty());
        EXPECT_EQ(reported.lines().filter(QStringLiteral("getParaphrasingProposals")).size() - reportsBefore,
                  isReported ? 1 : 0);
        EXPECT_EQ(logged.lines().filter(QStringLiteral("connection errors")).size() - loggedBefore, isReported ? 0 : 1);
    }
}

}  // namespace
