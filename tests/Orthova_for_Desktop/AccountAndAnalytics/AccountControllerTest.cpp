#include "AccountControllerFixture.h"

#include <thread>

using namespace Orthova;
using namespace Platform;
using TestSupport::runToCompletion;

namespace {

using AccountControllerTest = AccountControllerFixture;

int countContaining(const QStringList &lines, const QString &text) {
    return int(std::count_if(lines.begin(), lines.end(), [&](const QString &line) { return line.contains(text); }));
}

TEST_F(AccountControllerTest, FirstLaunchChecksOnceTheLoopTurnsAndSignsOut) {
    controller = std::make_shared<DesktopAccountController>();
    EXPECT_EQ(tracker->usageDateStamps, 0);
    controller->start();
    // Queued, never run inside start().
    EXPECT_TRUE(bus->posted().isEmpty());
    EXPECT_EQ(tracker->usageDateStamps, 1);
    settle();

    EXPECT_EQ(bus->posted(), QStringList{"logout desktop"});
    EXPECT_TRUE(tracker->events.contains("logout_success user user"));
    EXPECT_EQ(countContaining(log.lines(), "🔑 checkAccountStatus() > no credentials"), 1);
    EXPECT_FALSE(controller->isLoggedIn.value());
    EXPECT_FALSE(controller->isPremium.value());
    EXPECT_EQ(controller->username.value(), std::nullopt);
    EXPECT_TRUE(query->asked.isEmpty());
}

TEST_F(AccountControllerTest, TheAnswerSetsThePlan) {
    signIn();
    makeController();
    for (const bool paid : {true, false}) {
        query->paid = paid;
        EXPECT_EQ(runToCompletion(controller->checkAccountStatus()),
                  paid ? AccountCheckResult::premium : AccountCheckResult::free);
        EXPECT_EQ(settings().boolForKey(QStringLiteral("hasPremiumSubscription")), paid);
        EXPECT_EQ(controller->isPremium.value(), paid);
        EXPECT_TRUE(controller->isLoggedIn.value());
        EXPECT_EQ(controller->username.value(), "ada");
    }
    EXPECT_EQ(query->asked.last(), "ada/t");
    EXPECT_EQ(countContaining(log.lines(), "🔑 checkAccountStatus() > username: ada <private>"), 3);
    EXPECT_EQ(countContaining(log.lines(), "ada t"), 0);
}

TEST_F(AccountControllerTest, RejectedCredentialsSignOut) {
    signIn();
    query->paid = true;
    makeController();
    query->reason = QStringLiteral("InvalidCredentials");

    EXPECT_EQ(runToCompletion(controller->checkAccountStatus()), AccountCheckResult::signedOut);
    settle();
    EXPECT_TRUE(tracker->events.contains("invalidated_session user error reason=invalid_credentials"));
    EXPECT_TRUE(tracker->events.contains("logout_success user user"));
    EXPECT_EQ(countContaining(log.lines(), "🔑 checkAccountStatus() > invalid credentials > logging out"), 1);
    EXPECT_EQ(store->username(), std::nullopt);
    EXPECT_FALSE(controller->isLoggedIn.value());
    EXPECT_FALSE(controller->isPremium.value());
}

TEST_F(AccountControllerTest, OtherFailuresKeepThePlanAndTheCredentials) {
    signIn();
    query->paid = true;
    makeController();
    LogCapture reports({.category = QString()});
    for (const std::optional<QString> &reason :
         {std::optional<QString>(QStringLiteral("ServerDown")), std::optional<QString>()}) {
        query->reason = reason;
        query->fails = true;
        EXPECT_EQ(runToCompletion(controller->checkAccountStatus()), AccountCheckResult::failed);
        EXPECT_TRUE(settings().boolForKey(QStringLiteral("hasPremiumSubscription")));
        EXPECT_TRUE(controller->isPremium.value());
        EXPECT_TRUE(store->isLoggedIn());
    }
    EXPECT_EQ(countContaining(reports.lines(), "🔑 Check account status failed"), 2);
    EXPECT_TRUE(bus->posted().isEmpty());
}

TEST_F(AccountControllerTest, AFailingKeyringClearsNothing) {
    signIn();
    query->paid = true;
    makeController();
    auto locked = std::make_shared<DesktopUserAccountStore>(*extension, keyring);
    keyring->status = SecretStore::Status::failed;
    const ScopedService<UserAccountStore> scoped(UserAccountStore::slot(), locked);

    EXPECT_EQ(runToCompletion(controller->checkAccountStatus()), AccountCheckResult::failed);
    settle();
    EXPECT_EQ(locked->username(), "ada");
    EXPECT_TRUE(settings().boolForKey(QStringLiteral("hasPremiumSubscription")));
    EXPECT_TRUE(bus->posted().isEmpty());
}

TEST_F(AccountControllerTest, AnAnswerForCredentialsSignedOutMeanwhileChangesNothing) {
    signIn();
    makeController();
    query->paid = true;

    QCoro::Task<AccountCheckResult> check = controller->checkAccountStatus();
    controller->logout();
    EXPECT_EQ(runToCompletion(std::move(check)), AccountCheckResult::failed);
    EXPECT_FALSE(controller->isPremium.value());
    EXPECT_FALSE(settings().boolForKey(QStringLiteral("hasPremiumSubscription")));

    // Nor may a rejection of the old credentials sign out the next user.
    signIn();
    query->reason = QStringLiteral("InvalidCredentials");
    check = controller->checkAccountStatus();
    store->setCredentials(QStringLiteral("u"), QStringLiteral("bo"), 7);
    EXPECT_EQ(runToCompletion(std::move(check)), AccountCheckResult::failed);
    EXPECT_EQ(store->username(), "bo");
    EXPECT_FALSE(tracker->events.contains("invalidated_session user error reason=invalid_credentials"));
}

TEST_F(AccountControllerTest, ShouldLogoutFromAWorkerSignsOutOnTheMainThread) {
    signIn();
    query->paid = true;
    makeController();
    std::thread worker([] { NotificationCenter::defaultCenter().post(QStringLiteral("shouldLogout")); });
    worker.join();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !bus->posted().isEmpty(); }));
    EXPECT_EQ(bus->posted(), QStringList{"logout desktop"});
    EXPECT_EQ(bus->threads.first(), QThread::currentThread());
    EXPECT_FALSE(store->isLoggedIn());
}

TEST_F(AccountControllerTest, EveryRefreshPublishesAllThree) {
    makeController();
    int loggedIn = 0, premium = 0, name = 0;
    QObject subscriber;
    controller->isLoggedIn.subscribe(&subscriber, [&](bool) { ++loggedIn; });
    controller->isPremium.subscribe(&subscriber, [&](bool) { ++premium; });
    controller->username.subscribe(&subscriber, [&](const std::optional<QString> &) { ++name; });

    controller->refreshPublishedState();
    controller->refreshPublishedState();
    EXPECT_EQ(loggedIn, 3);
    EXPECT_EQ(premium, 3);
    EXPECT_EQ(name, 3);
}

TEST_F(AccountControllerTest, AStoredNameWithoutTokenIsNotSignedInAndTheCheckSignsOut) {
    EXPECT_TRUE(runToCompletion(store->loadToken()));
    extension->setObject(AccountEntryCoding::storageKey(QStringLiteral("username")), QStringLiteral("ImFiYyI="));
    controller = std::make_shared<DesktopAccountController>();
    controller->start();
    controller->refreshPublishedState();
    EXPECT_FALSE(controller->isLoggedIn.value());
    EXPECT_EQ(controller->username.value(), "abc");
    settle();
    EXPECT_EQ(store->username(), std::nullopt);
    EXPECT_EQ(bus->posted(), QStringList{"logout desktop"});
}

TEST_F(AccountControllerTest, ChecksEveryHour) {
    signIn();
    query->paid = true;
    makeController();
    ASSERT_EQ(query->asked.size(), 1);
    clock->advance(std::chrono::seconds(3599));
    settle();
    EXPECT_EQ(query->asked.size(), 1);
    clock->advance(std::chrono::seconds(1));
    settle();
    EXPECT_EQ(query->asked.size(), 2);
    EXPECT_EQ(tracker->usageDateStamps, 2);
    clock->advance(std::chrono::seconds(3600));
    settle();
    EXPECT_EQ(query->asked.size(), 3);
}

TEST_F(AccountControllerTest, LogoutLeavesTheRegularPolicyOnce) {
    makeController();
    EXPECT_EQ(application->calls(),
              (QStringList{"setActivationPolicy(accessory)", "activate(ignoringOtherApps: true)"}));
    controller->logout();
    settle();
    EXPECT_EQ(application->calls().size(), 2);
    EXPECT_EQ(countContaining(log.lines(), "🔑 logout()"), 2);
    EXPECT_GE(tracker->userPropertyUpdates, 2);
}

TEST_F(AccountControllerTest, DeepLinks) {
    makeController();
    struct Case {
        const char *url;
        std::optional<QString> serverType;
        bool accepted;
        const char *logged;
        QString storedName = {};
        std::optional<qint64> storedId = {};
    };
    const Case cases[] = {
        {"orthova://login?user=ada&userId=42&token=t", std::nullopt, true, nullptr, "ada", 42},
        {"orthova://login?user=ada&userId=%2B42&token=t", QStringLiteral("cloud"), true, nullptr, "ada", 42},
        {"orthova://login?user=ada&userId=-7&token=t", QStringLiteral("garbage"), true, nullptr, "ada", -7},
        {"orthova://login?user=a%2540b.c&userId=1&token=t", std::nullopt, true, nullptr, "a@b.c", 1},
        {"orthova://login?user=ada&userId=42&token=t", QStringLiteral("local"), false,
         "🔑 handleLoginTokenDeepLink(_:) > attempted login with custom server type."},
        {"orthova://login", std::nullopt, false, "🔑 handleLoginTokenDeepLink(_:) > incomplete login parameters"},
        {"orthova://login?user=ada&userId=&token=t", std::nullopt, false, "incomplete login parameters"},
        {"orthova://login?user=ada&userId=42a&token=t", std::nullopt, false, "incomplete login parameters"},
        {"orthova://login?user=ada&userId=%2B&token=t", std::nullopt, false, "incomplete login parameters"},
        {"orthova://login?user=ada&userId=%2042&token=t", std::nullopt, false, "incomplete login parameters"},
        {"orthova://login?user=ada&userId=9223372036854775808&token=t", std::nullopt, false,
         "incomplete login parameters"},
        {"orthova://login?user=ada&userId=42", std::nullopt, false, "incomplete login parameters"},
        {"orthova://login?user=ada&userId=42&token=%25G1", std::nullopt, false, "incomplete login parameters"},
        {"orthova://login?userId=42&token=t", std::nullopt, false, "incomplete login parameters"},
    };
    for (const Case &check : cases) {
        SCOPED_TRACE(check.url);
        controller->logout();
        settle();
        bus->posts.clear();
        tracker->events.clear();
        log.clear();
        if (check.serverType)
            settings().setObject(QStringLiteral("serverType"), *check.serverType);
        else
            settings().removeObject(QStringLiteral("serverType"));

        EXPECT_EQ(runToCompletion(controller->handleLoginTokenDeepLink(QUrl(QString::fromUtf8(check.url)))),
                  check.accepted);
        settle();
        if (check.accepted) {
            EXPECT_EQ(store->username(), check.storedName);
            EXPECT_EQ(store->userId(), check.storedId);
            EXPECT_EQ(store->token(), "t");
            EXPECT_EQ(bus->posted(), QStringList{"login desktop"});
            EXPECT_TRUE(tracker->events.contains("login_success user user"));
        } else {
            EXPECT_EQ(store->username(), std::nullopt);
            EXPECT_TRUE(bus->posted().isEmpty());
            EXPECT_TRUE(tracker->events.isEmpty());
            EXPECT_EQ(countContaining(log.lines(), QString::fromUtf8(check.logged)), 1);
        }
    }
}

TEST_F(AccountControllerTest, ADeepLinkWhoseCheckIsRejectedFailsAndOneThatFailsOtherwiseSucceeds) {
    makeController();
    query->reason = QStringLiteral("InvalidCredentials");
    EXPECT_FALSE(
        runToCompletion(controller->handleLoginTokenDeepLink(QUrl("orthova://login?user=a&userId=1&token=t"))));
    EXPECT_TRUE(tracker->events.contains("login_failed user user"));
    EXPECT_EQ(countContaining(log.lines(), "🔑 handleLoginTokenDeepLink(_:) > invalid login credentials"), 1);

    query->reason.reset();
    query->fails = true;
    EXPECT_TRUE(runToCompletion(controller->handleLoginTokenDeepLink(QUrl("orthova://login?user=a&userId=1&token=t"))));
    EXPECT_TRUE(tracker->events.contains("login_success user user"));
    EXPECT_TRUE(store->isLoggedIn());
}

// Signed in, a link whose credentials the server refuses leaves the account as it was; one it
// takes switches to the new account.
TEST_F(AccountControllerTest, ASignedInUserIsNotSignedOutByALinkWithRefusedCredentials) {
    signIn();
    makeController();
    bus->posts.clear();
    query->reason = QStringLiteral("InvalidCredentials");
    EXPECT_FALSE(runToCompletion(controller->handleLoginTokenDeepLink(
        QUrl("orthova://login?user=evil%2540evil.example&userId=42&token=WRONG"))));
    settle();
    EXPECT_EQ(store->username(), "ada");
    EXPECT_EQ(store->token(), "t");
    EXPECT_TRUE(controller->isLoggedIn.value());
    EXPECT_TRUE(bus->posted().isEmpty());
    EXPECT_TRUE(tracker->events.contains("login_failed user user"));
    EXPECT_FALSE(tracker->events.contains("logout_success user user"));

    query->reason.reset();
    EXPECT_TRUE(
        runToCompletion(controller->handleLoginTokenDeepLink(QUrl("orthova://login?user=bob&userId=7&token=t2"))));
    EXPECT_EQ(store->username(), "bob");
    EXPECT_EQ(bus->posted(), QStringList{"login desktop"});
}

}  // namespace
