#include "AccountStoreFixture.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/AccountEntryCoding.h"
#include "support/LogCapture.h"

#include <QFile>

#include <sys/stat.h>

using namespace Orthova;
using TestSupport::runToCompletion;

namespace {

QString base64(const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); }

using UserAccountStoreTest = AccountStoreFixture;

TEST_F(UserAccountStoreTest, ReadsEachStoredFormAsTheExtensionWroteIt) {
    struct Case {
        const char *name;
        QString stored;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"worked example", QStringLiteral("ImFiYyI="), QStringLiteral("abc")},
        {"cleared entry", QString(), std::nullopt},
        {"two quotes only", base64("\"\""), std::nullopt},
        {"inner quotes removed", base64("\"a\"b\""), QStringLiteral("ab")},
        {"escape decoded", base64("\"%41\""), QStringLiteral("A")},
        {"bad escape", base64("\"%G1\""), std::nullopt},
        {"lone percent", base64("\"a%\""), std::nullopt},
        {"escape to invalid UTF-8", base64("\"%FF\""), std::nullopt},
        {"line break inside", QStringLiteral("ImFi\nYyI="), std::nullopt},
        {"blank inside", QStringLiteral("ImFi YyI="), std::nullopt},
        {"padding missing", QStringLiteral("ImFiYyI"), std::nullopt},
        {"padding inside", QStringLiteral("Im=iYyI="), std::nullopt},
        {"not UTF-8", base64("\"\xff\""), std::nullopt},
        {"unquoted", base64("abc"), QStringLiteral("abc")},
        {"UTF-8 kept", base64("\"z\xc3\xbc\""), QStringLiteral("zü")},
    };
    for (const Case &check : cases) {
        SCOPED_TRACE(check.name);
        suite->setObject(AccountKeys::username, check.stored);
        EXPECT_EQ(store->username(), check.expected);
    }
    suite->removeObject(AccountKeys::username);
    EXPECT_EQ(store->username(), std::nullopt);
}

TEST_F(UserAccountStoreTest, ReadsTheUserIdAsASigned64BitDecimal) {
    const std::pair<QString, std::optional<qint64>> cases[] = {
        {"42", 42},
        {"+42", 42},
        {"-7", -7},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"42a", std::nullopt},
        {" 42", std::nullopt},
        {"+-5", std::nullopt},
        {"٤٢", std::nullopt},
        {"9223372036854775808", std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        suite->setObject(AccountKeys::userId, AccountEntryCoding::encodedValue(text));
        EXPECT_EQ(store->userId(), expected);
    }
}

TEST_F(UserAccountStoreTest, WritesTheExtensionsBytesAndKeepsTheTokenInTheKeyring) {
    ASSERT_TRUE(runToCompletion(store->loadToken()));
    store->setCredentials(QStringLiteral("t"), QStringLiteral("abc"), 42);
    settle();

    EXPECT_EQ(stored(AccountKeys::username), "ImFiYyI=");
    EXPECT_EQ(stored(AccountKeys::knownEmail), "ImFiYyI=");
    EXPECT_EQ(stored(AccountKeys::userId), base64("\"42\""));
    EXPECT_EQ(stored(AccountKeys::token), "");
    EXPECT_EQ(keyring->entries.value(AccountKeys::token), base64("\"t\""));
    EXPECT_EQ(store->token(), "t");
    EXPECT_EQ(store->username(), "abc");
    EXPECT_EQ(store->userId(), 42);
    EXPECT_TRUE(store->isLoggedIn());

    store->setCredentials(QStringLiteral("t"), QStringLiteral("a\"b"), -7);
    EXPECT_EQ(store->username(), "ab");
    EXPECT_EQ(store->userId(), -7);
}

TEST_F(UserAccountStoreTest, ClearingEmptiesTheEntriesTheKeyringAndThePlan) {
    ASSERT_TRUE(runToCompletion(store->loadToken()));
    store->setCredentials(QStringLiteral("t"), QStringLiteral("abc"), 42);
    group->defaults().setObject(QStringLiteral("hasPremiumSubscription"), true);
    settle();

    store->clearCredentials();
    settle();

    for (const QString &key : {AccountKeys::token, AccountKeys::username, AccountKeys::userId, AccountKeys::knownEmail})
        EXPECT_EQ(stored(key), "") << key.toStdString();
    EXPECT_TRUE(keyring->entries.isEmpty());
    EXPECT_FALSE(group->defaults().boolForKey(QStringLiteral("hasPremiumSubscription")));
    EXPECT_EQ(store->token(), std::nullopt);
    EXPECT_EQ(store->username(), std::nullopt);
    EXPECT_EQ(store->userId(), std::nullopt);
    EXPECT_FALSE(store->isLoggedIn());
}

TEST_F(UserAccountStoreTest, ANameWithoutATokenIsNotSignedIn) {
    ASSERT_TRUE(runToCompletion(store->loadToken()));
    suite->setObject(AccountKeys::username, QStringLiteral("ImFiYyI="));
    EXPECT_FALSE(store->isLoggedIn());
}

TEST_F(UserAccountStoreTest, WithoutAKeyringTheSuiteKeepsTheTokenInAPrivateFile) {
    keyring->status = SecretStore::Status::unavailable;
    ASSERT_TRUE(runToCompletion(store->loadToken()));
    store->setCredentials(QStringLiteral("t"), QStringLiteral("abc"), 42);
    settle();

    EXPECT_EQ(stored(AccountKeys::token), base64("\"t\""));
    EXPECT_EQ(store->token(), "t");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(suite->filePath()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(UserAccountStoreTest, ASuiteTokenMovesIntoAWorkingKeyring) {
    suite->setObject(AccountKeys::token, base64("\"old\""));
    ASSERT_TRUE(runToCompletion(store->loadToken()));

    EXPECT_EQ(keyring->entries.value(AccountKeys::token), base64("\"old\""));
    EXPECT_EQ(stored(AccountKeys::token), "");
    EXPECT_EQ(store->token(), "old");
}

TEST_F(UserAccountStoreTest, AFailingKeyringIsNotReadAsSignedOut) {
    keyring->entries.insert(AccountKeys::token, base64("\"kept\""));
    keyring->status = SecretStore::Status::failed;

    EXPECT_FALSE(runToCompletion(store->loadToken()));
    EXPECT_EQ(store->token(), std::nullopt);

    // Unlocked later: the next load reads it.
    keyring->status.reset();
    EXPECT_TRUE(runToCompletion(store->loadToken()));
    EXPECT_EQ(store->token(), "kept");
}

// A keyring that refuses the write (a locked one whose prompt was cancelled) leaves the token in
// the private suite, says so once, and loses nothing across restarts, whatever the keyring
// answers to the reads then; a write it takes later removes the clear copy.
TEST_F(UserAccountStoreTest, ATokenTheKeyringRefusesStaysInThePrivateSuite) {
    keyring->entries.insert(AccountKeys::token, base64("\"earlier\""));
    keyring->refusesWrites = true;
    ASSERT_TRUE(runToCompletion(store->loadToken()));
    LogCapture log({.category = QStringLiteral("UserAccountStore")});
    store->setCredentials(QStringLiteral("t"), QStringLiteral("abc"), 42);
    settle();

    EXPECT_EQ(stored(AccountKeys::token), base64("\"t\""));
    EXPECT_EQ(store->token(), "t");
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines()[0].contains("the keyring refused the token")) << log.lines()[0].toStdString();
    EXPECT_FALSE(log.lines()[0].contains(QStringLiteral("ImEi")));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(suite->filePath()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    struct Restart {
        const char *name;
        bool keyringHoldsTheOlder;
        std::optional<SecretStore::Status> reads;
    };
    const Restart restarts[] = {
        {"keyring reads the older token", true, std::nullopt},
        {"keyring locked", true, SecretStore::Status::failed},
        {"keyring holds none", false, std::nullopt},
    };
    for (const Restart &restart : restarts) {
        SCOPED_TRACE(restart.name);
        if (!restart.keyringHoldsTheOlder)
            keyring->entries.clear();
        keyring->status = restart.reads;
        const auto restarted = std::make_shared<DesktopUserAccountStore>(*suite, keyring);
        EXPECT_TRUE(runToCompletion(restarted->loadToken()));
        settle();
        EXPECT_EQ(restarted->token(), "t");
        EXPECT_TRUE(restarted->isLoggedIn());
    }

    keyring->status.reset();
    keyring->refusesWrites = false;
    store->setCredentials(QStringLiteral("u"), QStringLiteral("abc"), 42);
    settle();
    EXPECT_EQ(stored(AccountKeys::token), "");
    EXPECT_EQ(keyring->entries.value(AccountKeys::token), base64("\"u\""));
    EXPECT_EQ(store->token(), "u");
}

// A locked or missing keyring prompts the user whenever it is asked: once it refused the token,
// a start leaves it alone until it is open, and a sign-in asks it again.
TEST_F(UserAccountStoreTest, AKeyringThatRefusedIsAskedAgainOnlyOnceOpenOrAtASignIn) {
    keyring->refusesWrites = true;
    keyring->lockState = SecretStore::Lock::missing;
    ASSERT_TRUE(runToCompletion(store->loadToken()));
    store->setCredentials(QStringLiteral("t"), QStringLiteral("abc"), 42);
    settle();
    ASSERT_EQ(keyring->writes, 1);

    const auto restart = [&] {
        const auto restarted = std::make_shared<DesktopUserAccountStore>(*suite, keyring);
        EXPECT_TRUE(runToCompletion(restarted->loadToken()));
        settle();
        EXPECT_EQ(restarted->token(), "t");
        return restarted;
    };
    const int readsBefore = keyring->reads;
    for (const SecretStore::Lock lock : {SecretStore::Lock::missing, SecretStore::Lock::locked}) {
        keyring->lockState = lock;
        const auto restarted = restart();
        // Its own account checks load again: still not asked.
        EXPECT_TRUE(runToCompletion(restarted->loadToken()));
    }
    EXPECT_EQ(keyring->reads, readsBefore);
    EXPECT_EQ(keyring->writes, 1);
    EXPECT_EQ(stored(AccountKeys::token), base64("\"t\""));

    // Signing in again asks it once more, whatever its lock.
    const auto restarted = restart();
    restarted->setCredentials(QStringLiteral("u"), QStringLiteral("abc"), 42);
    settle();
    EXPECT_EQ(keyring->writes, 2);
    EXPECT_EQ(restarted->token(), "u");

    // Unlocked: the next start moves the token into it, and forgets the refusal.
    keyring->lockState = SecretStore::Lock::open;
    keyring->refusesWrites = false;
    const auto unlocked = std::make_shared<DesktopUserAccountStore>(*suite, keyring);
    EXPECT_TRUE(runToCompletion(unlocked->loadToken()));
    EXPECT_EQ(keyring->entries.value(AccountKeys::token), base64("\"u\""));
    EXPECT_EQ(stored(AccountKeys::token), "");
    EXPECT_EQ(unlocked->token(), "u");
}

TEST_F(UserAccountStoreTest, AWriteDuringTheFirstReadIsNotUndoneByIt) {
    keyring->entries.insert(AccountKeys::token, base64("\"stale\""));
    keyring->slowReads = true;
    QCoro::Task<bool> loading = store->loadToken();
    store->setCredentials(QStringLiteral("fresh"), QStringLiteral("abc"), 1);
    EXPECT_TRUE(runToCompletion(std::move(loading)));
    settle();
    EXPECT_EQ(store->token(), "fresh");
    EXPECT_EQ(keyring->entries.value(AccountKeys::token), base64("\"fresh\""));
}

// What goes out for the account waits for the first read, which it starts when nobody has; once
// a read failed it waits no more, and leaves reading again to the account's own checks; a token
// kept in the suite needs no read.
TEST_F(UserAccountStoreTest, TheTokenIsKnownOnceTheFirstReadEnded) {
    keyring->entries.insert(AccountKeys::token, base64("\"kept\""));
    keyring->slowReads = true;
    runToCompletion(store->tokenKnown());
    EXPECT_EQ(store->token(), "kept");
    runToCompletion(store->tokenKnown());
    EXPECT_EQ(keyring->reads, 1);

    keyring->status = SecretStore::Status::failed;
    const auto locked = std::make_shared<DesktopUserAccountStore>(*suite, keyring);
    runToCompletion(locked->tokenKnown());
    runToCompletion(locked->tokenKnown());
    EXPECT_EQ(keyring->reads, 2);
    EXPECT_EQ(locked->token(), std::nullopt);

    // A token the keyring refused waits in the suite: it is known without asking the keyring,
    // which may be waiting for the user to unlock it.
    suite->setObject(AccountKeys::token, base64("\"newer\""));
    const auto refused = std::make_shared<DesktopUserAccountStore>(*suite, keyring);
    runToCompletion(refused->tokenKnown());
    EXPECT_EQ(keyring->reads, 2);
    EXPECT_EQ(refused->token(), "newer");
}

TEST(AccountEntryCoding, StorageKeysAreTheExtensions) {
    EXPECT_EQ(AccountEntryCoding::storageKey(QStringLiteral("token")), AccountKeys::token);
    EXPECT_EQ(AccountEntryCoding::storageKey(QStringLiteral("username")), AccountKeys::username);
    EXPECT_EQ(AccountEntryCoding::storageKey(QStringLiteral("userId")), AccountKeys::userId);
    EXPECT_EQ(AccountEntryCoding::storageKey(QStringLiteral("knownEmail")), AccountKeys::knownEmail);
    EXPECT_EQ(AccountEntryCoding::encodedValue(QStringLiteral("abc")), "ImFiYyI=");
}

}  // namespace
