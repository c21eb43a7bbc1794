#include "AccountProbe.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/DesktopAccountController.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/DesktopUserAccountStore.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/TermsUpdateJuly2026.h"
#include "Platform/Tasks/Sleep.h"
#include "ProbeOutput.h"

#include <stdexcept>

using namespace Orthova;
using namespace Platform;
using namespace std::chrono_literals;

namespace {

QCoro::Task<std::shared_ptr<DesktopUserAccountStore>> loadedStore() {
    std::shared_ptr<DesktopUserAccountStore> store = DesktopUserAccountStore::makeRunning();
    if (!co_await store->loadToken())
        throw std::runtime_error("the keyring could not be read");
    UserAccountStore::slot().exchange(store);
    co_return store;
}

QCoro::Task<void> set(const ProbeOptions &options) {
    const std::shared_ptr<DesktopUserAccountStore> store = co_await loadedStore();
    store->setCredentials(*options.idToken, options.user, *options.userId);
    // The keyring is written in the background, once this turn of the event loop has ended.
    co_await sleepFor(1s);
    print(QStringLiteral("stored credentials of %1").arg(options.user));
}

QCoro::Task<void> show() {
    const std::shared_ptr<DesktopUserAccountStore> store = co_await loadedStore();
    const std::optional<qint64> userId = store->userId();
    print(QStringLiteral("username: ") + store->username().value_or(QStringLiteral("nil")));
    print(QStringLiteral("userId: ") + (userId ? QString::number(*userId) : QStringLiteral("nil")));
    print(QStringLiteral("token: ") + store->token().value_or(QStringLiteral("nil")));
    print(QStringLiteral("isLoggedIn: ") + (store->isLoggedIn() ? QStringLiteral("true") : QStringLiteral("false")));
}

QCoro::Task<void> logout() {
    co_await loadedStore();
    const auto controller = std::make_shared<DesktopAccountController>();
    controller->start();
    controller->logout();
    // Lets the sign-out's queued work and the session bus's message leave.
    co_await sleepFor(300ms);
    print(QStringLiteral("signed out"));
}

QCoro::Task<void> terms() {
    const std::shared_ptr<TermsUpdateJuly2026> notice = TermsUpdateJuly2026::shared();
    co_await notice->fetchTermsConfig();
    const auto window = notice->config.value();
    if (!window)
        throw std::runtime_error("no notice window was loaded");
    print(window->description());
}

}  // namespace

QCoro::Task<void> probeAccount(const ProbeOptions &options) {
    if (options.text == u"set")
        co_return co_await set(options);
    if (options.text == u"show")
        co_return co_await show();
    if (options.text == u"logout")
        co_return co_await logout();
    co_await terms();
}
