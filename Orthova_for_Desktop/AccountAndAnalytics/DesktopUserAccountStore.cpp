#include "Orthova_for_Desktop/AccountAndAnalytics/DesktopUserAccountStore.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/AccountEntryCoding.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/SignalWait.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <cstdlib>

namespace Orthova {

using namespace Platform;
using namespace AccountEntryCoding;

namespace {
const QString tokenEntry = QStringLiteral("token");
const QString usernameEntry = QStringLiteral("username");
const QString userIdEntry = QStringLiteral("userId");
const QString knownEmailEntry = QStringLiteral("knownEmail");
// Set while the suite keeps a token the keyring refused: the keyring's lock at the time. The
// keyring is asked again only once it is open or the user signs in or out, since asking a
// locked or missing one prompts the user at every start.
const QString keyringRefusalEntry = QStringLiteral("orthova.keyringRefusedToken");

QString lockName(SecretStore::Lock lock) {
    switch (lock) {
    case SecretStore::Lock::open:
        return QStringLiteral("open");
    case SecretStore::Lock::locked:
        return QStringLiteral("locked");
    case SecretStore::Lock::missing:
        return QStringLiteral("missing");
    }
    return {};
}
}  // namespace

std::shared_ptr<DesktopUserAccountStore> DesktopUserAccountStore::makeRunning() {
    return std::make_shared<DesktopUserAccountStore>(extensionSuite(), makeKeyringSecretStore());
}

UserDefaults &DesktopUserAccountStore::extensionSuite() {
    static UserDefaults *const suite = [] {
        const QString name = QStringLiteral(ORTHOVA_EXTENSION_SUITE);
        Result<std::unique_ptr<UserDefaults>> opened = UserDefaults::open(name);
        if (!opened) {
            appLogger(u"UserAccountStore").error("🔑 Could not initialize UserDefaults for %s", name);
            std::abort();
        }
        return opened->release();
    }();
    return *suite;
}

DesktopUserAccountStore::DesktopUserAccountStore(UserDefaults &suite, std::shared_ptr<SecretStore> secrets)
    : m_suite(suite), m_secrets(std::move(secrets)) {}

DesktopUserAccountStore::~DesktopUserAccountStore() = default;

QCoro::Task<bool> DesktopUserAccountStore::loadToken() {
    bool readHere = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_home == TokenHome::keyring || m_home == TokenHome::suite)
            co_return true;
        // A failed read, or a refusal, is tried again: the keyring may have been unlocked since.
        if (m_home != TokenHome::loading) {
            m_home = TokenHome::loading;
            m_writtenWhileLoading = false;
            readHere = true;
        }
    }
    if (readHere) {
        co_await readKeyring();
        Q_EMIT m_readEnded.ended();
    } else {
        co_await nextSignal(&m_readEnded, &KeyringReadSignal::ended);
    }
    std::lock_guard lock(m_mutex);
    // A keyring that failed says nothing about the credentials, unless the suite keeps the token.
    co_return m_home != TokenHome::failed || !suiteToken().isEmpty();
}

QCoro::Task<void> DesktopUserAccountStore::tokenKnown() {
    bool unread = false;
    {
        std::lock_guard lock(m_mutex);
        // A token in the suite is the newest one: the keyring's answer changes nothing then.
        unread = (m_home == TokenHome::unknown || m_home == TokenHome::loading) && suiteToken().isEmpty();
    }
    // A read that failed is tried again by the account's own checks, never here: a locked
    // keyring would be asked (and might prompt) on every wait.
    if (unread)
        co_await loadToken();
}

QCoro::Task<void> DesktopUserAccountStore::readKeyring() {
    const QString key = storageKey(tokenEntry);
    if (!suiteToken().isEmpty() && m_suite.stringForKey(keyringRefusalEntry)) {
        // The suite's token is the newest one, and the keyring that refused it is not asked
        // until it is open.
        if (co_await m_secrets->lock() != SecretStore::Lock::open) {
            std::lock_guard lock(m_mutex);
            m_home = TokenHome::refused;
            co_return;
        }
    }
    const SecretStore::Reading reading = co_await m_secrets->read(key);
    QString leftInSuite;
    {
        std::lock_guard lock(m_mutex);
        switch (reading.status) {
        case SecretStore::Status::found:
        case SecretStore::Status::notFound:
            m_home = TokenHome::keyring;
            if (!m_writtenWhileLoading)
                m_keyringToken = reading.value;
            leftInSuite = suiteToken();
            break;
        case SecretStore::Status::unavailable:
            m_home = TokenHome::suite;
            co_return;
        case SecretStore::Status::failed:
            m_home = TokenHome::failed;
            co_return;
        }
    }
    if (leftInSuite.isEmpty())
        co_return;
    // A token left in the suite (written while there was no keyring, or while it refused) is
    // the newest one: it moves into the keyring, and leaves the suite only once the keyring
    // holds it.
    co_await keyringAnswered(m_secrets, leftInSuite, co_await m_secrets->write(key, leftInSuite));
}

std::optional<QString> DesktopUserAccountStore::token() const {
    std::lock_guard lock(m_mutex);
    const QString inSuite = suiteToken();
    return decodedValue(inSuite.isEmpty() && m_home != TokenHome::suite ? m_keyringToken : inSuite);
}

std::optional<QString> DesktopUserAccountStore::username() const { return entry(usernameEntry); }

std::optional<qint64> DesktopUserAccountStore::userId() const {
    const std::optional<QString> text = entry(userIdEntry);
    return text ? decimalInteger(*text) : std::nullopt;
}

bool DesktopUserAccountStore::isLoggedIn() const {
    const std::optional<QString> name = username();
    const std::optional<QString> secret = token();
    return name && !name->isEmpty() && secret && !secret->isEmpty();
}

void DesktopUserAccountStore::setCredentials(const QString &token, const QString &username, qint64 userId) {
    storeToken(encodedValue(token));
    const QString storedName = encodedValue(username);
    m_suite.setObject(storageKey(usernameEntry), storedName);
    m_suite.setObject(storageKey(userIdEntry), encodedValue(QString::number(userId)));
    m_suite.setObject(storageKey(knownEmailEntry), storedName);
}

void DesktopUserAccountStore::clearCredentials() {
    storeToken(QString());
    for (const QString &name : {usernameEntry, userIdEntry, knownEmailEntry})
        m_suite.setObject(storageKey(name), QString());
    AppGroupDefaults::shared()->defaults().setObject(PreferenceKey::hasPremiumSubscription, false);
}

std::optional<QString> DesktopUserAccountStore::entry(const QString &name) const {
    const std::optional<QString> stored = m_suite.stringForKey(storageKey(name));
    return stored ? decodedValue(*stored) : std::nullopt;
}

QString DesktopUserAccountStore::suiteToken() const {
    return m_suite.stringForKey(storageKey(tokenEntry)).value_or(QString());
}

void DesktopUserAccountStore::storeToken(const QString &storedValue) {
    const QString key = storageKey(tokenEntry);
    {
        std::lock_guard lock(m_mutex);
        // The suite holds the token until the keyring does, so that neither a crash nor a keyring
        // that refuses it loses the sign-in.
        m_suite.setObject(key, storedValue);
        if (m_home == TokenHome::suite)
            return;
        // Signing in or out asks a keyring that refused before once more.
        if (m_home == TokenHome::refused)
            m_home = TokenHome::keyring;
        m_suite.removeObject(keyringRefusalEntry);
        m_keyringToken = storedValue;
        if (m_home == TokenHome::loading)
            m_writtenWhileLoading = true;
    }
    startOnMainActor([self = weak_from_this(), secrets = m_secrets, key, storedValue]() -> QCoro::Task<void> {
        const SecretStore::Status status =
            storedValue.isEmpty() ? co_await secrets->remove(key) : co_await secrets->write(key, storedValue);
        if (const std::shared_ptr<DesktopUserAccountStore> store = self.lock())
            co_await store->keyringAnswered(secrets, storedValue, status);
    });
}

QCoro::Task<void> DesktopUserAccountStore::keyringAnswered(std::shared_ptr<SecretStore> secrets, QString storedValue,
                                                           SecretStore::Status status) {
    const bool refused =
        !storedValue.isEmpty() && (status == SecretStore::Status::notFound || status == SecretStore::Status::failed);
    // Asked before the lock below: the keyring's state when it refused.
    const std::optional<SecretStore::Lock> refusedWhile =
        refused ? std::optional(co_await secrets->lock()) : std::nullopt;
    std::lock_guard lock(m_mutex);
    switch (status) {
    case SecretStore::Status::found:
        // The keyring holds it: the suite's copy goes, unless a later write replaced it.
        if (!storedValue.isEmpty() && suiteToken() == storedValue) {
            m_keyringToken = storedValue;
            m_suite.setObject(storageKey(tokenEntry), QString());
            m_suite.removeObject(keyringRefusalEntry);
        }
        break;
    case SecretStore::Status::unavailable:
        // Written before the keyring was read, in a session without one: the suite keeps it.
        if (m_home == TokenHome::unknown)
            m_home = TokenHome::suite;
        break;
    case SecretStore::Status::notFound:
    case SecretStore::Status::failed:
        if (!refusedWhile || suiteToken() != storedValue)
            break;
        m_suite.setObject(keyringRefusalEntry, lockName(*refusedWhile));
        if (*refusedWhile != SecretStore::Lock::open)
            m_home = TokenHome::refused;
        appLogger(u"UserAccountStore")
            .error(
                "🔑 %s > the keyring refused the token: it stays in the settings suite, a file only this user "
                "can read; the keyring (%{public}s) is asked again once it is open",
                "storeToken(_:)", lockName(*refusedWhile));
        break;
    }
}

}  // namespace Orthova

#include "moc_DesktopUserAccountStore.cpp"
