#pragma once

#include "Orthova_for_Desktop/AccountAndAnalytics/SecretStore.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"

#include <QObject>

#include <memory>
#include <mutex>

namespace Platform {
class UserDefaults;
}

namespace Orthova {

// Says that a keyring read has ended.
class KeyringReadSignal : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void ended();
};

// The credentials in the settings suite shared with the browser extension, in its format; the
// token itself lives in the desktop keyring, under the same key and in the same stored form,
// and the suite's token entry stays empty. Without a keyring, or while it refuses the token (a
// locked keyring whose prompt was cancelled), the token stays in the suite (0600), one log line
// says so, and the suite remembers the refusal: the keyring is asked again only once it is open
// (unlocked) or at the next sign-in or sign-out, never at each start. A later write that the
// keyring takes removes that copy.
//
// The keyring is read once, asynchronously, and the token is served from memory after that; a
// token in the suite, being newer than any the keyring holds, comes first. Every write goes to
// the suite first, then to the keyring. Any thread; the keyring is spoken to on the main actor.
class DesktopUserAccountStore final : public UserAccountStore,
                                      public std::enable_shared_from_this<DesktopUserAccountStore> {
public:
    // The suite named at build time, the app group's settings and the keyring.
    static std::shared_ptr<DesktopUserAccountStore> makeRunning();
    // The program stops when the suite cannot be opened (logged).
    static Platform::UserDefaults &extensionSuite();

    // The plan flag lives in AppGroupDefaults::shared().
    DesktopUserAccountStore(Platform::UserDefaults &suite, std::shared_ptr<SecretStore> secrets);
    ~DesktopUserAccountStore() override;

    QCoro::Task<bool> loadToken() override;
    QCoro::Task<void> tokenKnown() override;
    std::optional<QString> token() const override;
    std::optional<QString> username() const override;
    std::optional<qint64> userId() const override;
    bool isLoggedIn() const override;
    void setCredentials(const QString &token, const QString &username, qint64 userId) override;
    void clearCredentials() override;

private:
    enum class TokenHome {
        unknown,
        loading,
        keyring,
        suite,
        failed,
        // The suite keeps the token the keyring refused; the keyring is not open.
        refused
    };

    std::optional<QString> entry(const QString &name) const;
    // The suite's token entry as stored; empty while the keyring holds the token.
    QString suiteToken() const;
    QCoro::Task<void> readKeyring();
    void storeToken(const QString &storedValue);
    QCoro::Task<void> keyringAnswered(std::shared_ptr<SecretStore> secrets, QString storedValue,
                                      SecretStore::Status status);

    Platform::UserDefaults &m_suite;
    std::shared_ptr<SecretStore> m_secrets;

    mutable std::mutex m_mutex;
    TokenHome m_home = TokenHome::unknown;
    // The token entry's stored text while it lives in the keyring.
    QString m_keyringToken;
    // Set when a write comes while the keyring is being read: that read is stale.
    bool m_writtenWhileLoading = false;
    KeyringReadSignal m_readEnded;
};

}  // namespace Orthova
