#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "CheckRoadFixture.h"
#include "LocalBackend/LocalBackendTestSupport.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Network/URLSession.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

using namespace std::chrono_literals;
using namespace Orthova;
using Status = Checker::Status;
using Case = Status::Case;

namespace {

const QString typed = QStringLiteral("This is a tset. It works.");

// Ann's credentials, kept in a keyring that gives them back a while after the program's start,
// as a busy session's keyring does.
class SlowKeyringAccountStore final : public UserAccountStore {
public:
    QCoro::Task<bool> loadToken() override {
        co_await tokenKnown();
        co_return true;
    }
    QCoro::Task<void> tokenKnown() override {
        co_await Platform::sleepFor(std::max<std::chrono::nanoseconds>(m_answersAt - now(), {}));
    }
    std::optional<QString> token() const override {
        return isLoggedIn() ? std::optional(QStringLiteral("ann-token")) : std::nullopt;
    }
    std::optional<QString> username() const override { return QStringLiteral("ann@example.com"); }
    std::optional<qint64> userId() const override { return 7; }
    bool isLoggedIn() const override { return now() >= m_answersAt; }
    void setCredentials(const QString &, const QString &, qint64) override {}
    void clearCredentials() override {}

private:
    static std::chrono::steady_clock::time_point now() { return Platform::TaskClock::shared()->now(); }

    std::chrono::steady_clock::time_point m_answersAt = now() + 2s;
};

// What a user sees of one check: the local checking server with one account, the bundled
// engine, and a host field the checker follows through the monitor.
class CheckEndToEndTest : public CheckRoadFixture {
protected:
    void SetUp() override {
        const auto started = server.start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        account->setCredentials(QStringLiteral("ann-token"), QStringLiteral("ann@example.com"), 7);
        useEngine();
        setHostText(typed);
    }
    // Starts following the monitor on the focused field and lets its first check end.
    void follow(const QUrl &cloudAddress) {
        useTasks(cloudAddress);
        checker->start(Orthova::CheckerTasks::shared());
        focusField();
        ASSERT_TRUE(finishCheck());
    }
    QUrl cloud() const { return server.baseURL().resolved(QUrl(QStringLiteral("v2/"))); }
    // The word in the personal dictionary the server keeps for the token's account.
    void addToDictionary(const QString &token, const std::string &word) {
        Platform::URLRequest request(cloud().resolved(QUrl(QStringLiteral("words/add"))));
        request.httpMethod = QStringLiteral("POST");
        request.setValue(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
        request.setValue(QStringLiteral("Bearer ") + token, QStringLiteral("Authorization"));
        request.httpBody = QByteArray::fromStdString(nlohmann::json{{"word", word}}.dump());
        const auto result = TestSupport::runToCompletion(Platform::URLSession().data(request));
        const auto response = std::dynamic_pointer_cast<const Platform::HTTPURLResponse>(result.response);
        ASSERT_TRUE(response && response->statusCode() == 200) << result.data.toStdString();
    }
    // The host's text changes as the user types it.
    void type(const QString &text) {
        desktop->changeValue(*field, text);
        Q_EMIT monitor->textChanged();
        clock->advance(DesktopChecker::textChangeDelay);
    }
    QList<int64_t> sentenceStarts() const {
        QList<int64_t> starts;
        for (const auto &sentence : checker->sentenceRanges().value())
            starts << sentence->range.location;
        return starts;
    }

    QTemporaryDir dataFolder;
    LocalBackend::LocalBackendServer server{{0, dataFolder.filePath(QStringLiteral("data")),
                                             withGrammarOffUnlessAsked(nlohmann::json::parse(R"({"accounts":[
              {"userName":"ann@example.com","token":"ann-token"}]})"))}};
};

TEST_F(CheckEndToEndTest, ATypoIsShownWhereTheHostDrawsItAndGoesWhenCorrected) {
    follow(cloud());
    statuses.clear();
    type(typed);
    ASSERT_TRUE(finishCheck());

    const Status found = Status::proposals({.other = 1}, {});
    EXPECT_EQ(statuses, (std::vector<Status>{Case::checking, Case::sentenceSplittingDone, found}));
    const QList<CorrectionProposal> proposals = checker->outcome().value().correctionProposals;
    ASSERT_EQ(proposals.size(), 1);
    EXPECT_EQ(proposals[0].text, "tset");
    EXPECT_EQ(proposals[0].type, RuleType::spelling);
    EXPECT_EQ(proposals[0].parsedRange, (Platform::TextRange{10, 4}));
    const auto host = AccessibilityExtensions::lineBounds(*field, {10, 4});
    ASSERT_TRUE(host);
    EXPECT_EQ(proposals[0].bounds, QList<QRectF>(host->begin(), host->end()));
    EXPECT_EQ(sentenceStarts(), (QList<int64_t>{0, 16}));

    type(QStringLiteral("This is a test. It works."));
    ASSERT_TRUE(finishCheck());
    EXPECT_TRUE(checker->outcome().value().correctionProposals.isEmpty());
    EXPECT_TRUE(checker->outcome().value().coreProposals.isEmpty());
    EXPECT_EQ(checker->status.value(), Status::proposals({}, {}));
}

TEST_F(CheckEndToEndTest, AStaleTokenSignsTheUserOut) {
    follow(cloud());
    ASSERT_EQ(checker->outcome().value().correctionProposals.size(), 1);

    // Another field gets an engine field of its own, made with the token now stored.
    account->setCredentials(QStringLiteral("stale-token"), QStringLiteral("ann@example.com"), 7);
    const Platform::AXUIElement other = desktop->addElement(*window, QStringLiteral("AXTextArea"));
    desktop->setFrame(other, QRectF(10, 300, 400, 100));
    desktop->setText(other, typed);
    AXMonitor::Focus focus = fieldFocus(QStringLiteral("field-2"));
    focus.element = other;
    monitor->focus.set(focus);
    ASSERT_TRUE(finishCheck());

    ASSERT_EQ(checker->status.value().value, Case::error);
    EXPECT_EQ(checker->status.value().textFieldError->category(), OVCore::TextFieldErrorCategory::invalidCredentials);
    EXPECT_FALSE(account->isLoggedIn());
    EXPECT_EQ(logoutRequests, 1);
    EXPECT_TRUE(checker->outcome().value().correctionProposals.isEmpty());
}

// Right after the start the keyring has not given the sign-in back yet: the first check waits for
// it, so the server applies the account's dictionary, and a word the user added is no typo.
TEST_F(CheckEndToEndTest, TheFirstCheckGoesWithTheStoredSignInOnceTheKeyringGaveItBack) {
    ASSERT_NO_FATAL_FAILURE(addToDictionary(QStringLiteral("ann-token"), "tset"));
    const auto keyring = std::make_shared<SlowKeyringAccountStore>();
    const Platform::ScopedService<UserAccountStore> installed{UserAccountStore::slot(), keyring};
    useTasks(cloud());
    checker->start(Orthova::CheckerTasks::shared());
    focusField();
    // Virtual time runs until the keyring has answered, not on into the engine's time-out.
    ASSERT_TRUE(runUntil([&] { return keyring->isLoggedIn(); }));
    ASSERT_TRUE(TestSupport::waitUntil([this] { return !statuses.empty() && hasEnded(); }, 20s));

    ASSERT_EQ(checker->status.value().value, Case::proposals);
    EXPECT_TRUE(checker->outcome().value().correctionProposals.isEmpty())
        << "the check went without the account's token";
}

// The address comes from the one configured key of the local server.
TEST_F(CheckEndToEndTest, TheConfiguredLocalServerIsTheCloudAddress) {
    const Platform::Configuration configuration = Platform::Configuration::fromSources(
        {{"local_backend_url", server.baseURL().toString().toStdString()}}, QProcessEnvironment());
    const QUrl address = AppGroupDefaults::apiBaseURL(configuration);
    EXPECT_TRUE(address.path().endsWith(QStringLiteral("/v2/")));
    follow(address);
    ASSERT_EQ(checker->outcome().value().correctionProposals.size(), 1);
    EXPECT_EQ(checker->outcome().value().correctionProposals.front().text, "tset");
}

}  // namespace
