#pragma once

#include "InMemorySecretStore.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/DesktopUserAccountStore.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/RunTask.h"
#include "support/TemporaryXdgHome.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <optional>

// The account entries' storage keys, as the extension has them.
namespace AccountKeys {
inline const QString token = QStringLiteral("topeeX190b3BlZV9pbnRlcm5hbC5zeW5jLnRva2Vu");
inline const QString username = QStringLiteral("topeeX190b3BlZV9pbnRlcm5hbC5zeW5jLnVzZXJuYW1l");
inline const QString userId = QStringLiteral("topeeX190b3BlZV9pbnRlcm5hbC5zeW5jLnVzZXJJZA==");
inline const QString knownEmail = QStringLiteral("topeeX190b3BlZV9pbnRlcm5hbC5zeW5jLmtub3duRW1haWw=");
}  // namespace AccountKeys

// A store over an extension suite and a group suite in a settings folder of the test's own,
// with the keyring in memory.
class AccountStoreFixture : public testing::Test {
protected:
    AccountStoreFixture() {
        suite = std::move(*Platform::UserDefaults::open(QStringLiteral("test.extension")));
        group = std::make_shared<Orthova::AppGroupDefaults>(
            std::move(*Platform::UserDefaults::open(QStringLiteral("test.group"))));
        installedGroup.emplace(Orthova::AppGroupDefaults::slot(), group);
        store = std::make_shared<Orthova::DesktopUserAccountStore>(*suite, keyring);
    }

    // Lets the keyring writes that the store queued finish.
    static void settle() {
        bool done = false;
        Platform::startOnMainActor([&]() -> QCoro::Task<void> {
            done = true;
            co_return;
        });
        ASSERT_TRUE(TestSupport::waitFor([&] { return done; }));
    }

    QString stored(const QString &key) const { return suite->stringForKey(key).value_or(QStringLiteral("<absent>")); }

    TemporaryXdgHome settingsFolder{"XDG_CONFIG_HOME"};
    std::shared_ptr<InMemorySecretStore> keyring = std::make_shared<InMemorySecretStore>();
    std::unique_ptr<Platform::UserDefaults> suite;
    std::shared_ptr<Orthova::AppGroupDefaults> group;
    std::optional<Platform::ScopedService<Orthova::AppGroupDefaults>> installedGroup;
    std::shared_ptr<Orthova::DesktopUserAccountStore> store;
};
