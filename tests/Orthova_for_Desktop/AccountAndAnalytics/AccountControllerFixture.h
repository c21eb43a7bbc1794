#pragma once

#include "InMemorySecretStore.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/AccountEntryCoding.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/DesktopAccountController.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/DesktopUserAccountStore.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/PaidPlanQuery.h"
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/Json/Json.h"
#include "Platform/Notifications/DistributedNotificationCenter.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/WaitFor.h"

#include <QCoro/QCoroTimer>
#include <QThread>

#include <gtest/gtest.h>

// Notes the events, the user-property updates and the usage-date stamps.
class RecordingTracker final : public SilentTracker {
public:
    void updateUserProperties() override { ++userPropertyUpdates; }
    void updateUsageDates() override { ++usageDateStamps; }
    void trackAmplitudeEvent(Orthova::TrackerEvent event, std::optional<Orthova::TrackerContext> context, bool onlyOnce,
                             EventType type, std::optional<QString>, QVariant, QVariantMap properties) override {
        QString line = event.rawValue() + u' ' + (context ? context->rawValue() : QString()) + u' ' + type.rawValue();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            line += u' ' + it.key() + u'=' + it.value().toString();
        if (onlyOnce)
            line += QStringLiteral(" once");
        events.append(line);
    }

    QStringList events;
    int userPropertyUpdates = 0;
    int usageDateStamps = 0;
};

// Answers each query with the next scripted answer, after a turn of the event loop.
class ScriptedPaidPlanQuery final : public Orthova::PaidPlanQuery {
public:
    QCoro::Task<bool> checkForPaidSubscription(QString username, QString token) override {
        asked.append(username + u'/' + token);
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (reason)
            throw Platform::PlatformError(QStringLiteral("OVCore"), 1,
                                          {{QStringLiteral("reason"), nlohmann::json(reason->toStdString())}});
        if (fails)
            throw Platform::PlatformError(QStringLiteral("OVCore"), 2);
        co_return paid;
    }

    bool paid = false;
    bool fails = false;
    std::optional<QString> reason;
    QStringList asked;
};

// Notes each notice with the thread it was posted on.
class RecordingDistributedCenter final : public Platform::DistributedNotificationCenter {
public:
    void post(const QString &name, const QString &object) override {
        std::lock_guard lock(mutex);
        posts.append(name + u' ' + object);
        threads.append(QThread::currentThread());
    }
    QStringList posted() const {
        std::lock_guard lock(mutex);
        return posts;
    }

    mutable std::mutex mutex;
    QStringList posts;
    QList<QThread *> threads;
};

// The controller over a store with an in-memory keyring and fakes for everything it tells.
class AccountControllerFixture : public testing::Test {
protected:
    AccountControllerFixture() {
        for (const char *key : {"hasPremiumSubscription", "serverType"})
            settings().removeObject(QString::fromLatin1(key));
        for (const char *entry : {"token", "username", "userId", "knownEmail"})
            extension->removeObject(Orthova::AccountEntryCoding::storageKey(QString::fromLatin1(entry)));
    }

    static Platform::UserDefaults &settings() { return Orthova::AppGroupDefaults::shared()->defaults(); }

    // Made after the test has put its state in place; its first check has ended on return.
    Orthova::DesktopAccountController &makeController() {
        controller = std::make_shared<Orthova::DesktopAccountController>();
        controller->start();
        settle();
        return *controller;
    }

    void signIn(const QString &name = QStringLiteral("ada"), const QString &token = QStringLiteral("t")) {
        EXPECT_TRUE(TestSupport::runToCompletion(store->loadToken()));
        store->setCredentials(token, name, 42);
    }

    // Lets every queued main-actor task, and those they queue, finish.
    static void settle() {
        for (int turn = 0; turn < 3; ++turn) {
            bool done = false;
            Platform::startOnMainActor([&]() -> QCoro::Task<void> {
                co_await QCoro::sleepFor(std::chrono::milliseconds(2));
                done = true;
            });
            ASSERT_TRUE(TestSupport::waitFor([&] { return done; }));
        }
    }

    std::unique_ptr<Platform::UserDefaults> extension =
        std::move(*Platform::UserDefaults::open(QStringLiteral("test.extension")));

    std::shared_ptr<InMemorySecretStore> keyring = std::make_shared<InMemorySecretStore>();
    std::shared_ptr<Orthova::DesktopUserAccountStore> store =
        std::make_shared<Orthova::DesktopUserAccountStore>(*extension, keyring);
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
    std::shared_ptr<ScriptedPaidPlanQuery> query = std::make_shared<ScriptedPaidPlanQuery>();
    std::shared_ptr<RecordingDistributedCenter> bus = std::make_shared<RecordingDistributedCenter>();
    std::shared_ptr<Platform::RecordingActivationPolicy> application =
        std::make_shared<Platform::RecordingActivationPolicy>(Platform::ActivationPolicy::Policy::regular);
    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();

    Platform::ScopedService<Orthova::UserAccountStore> scopedStore{Orthova::UserAccountStore::slot(), store};
    Platform::ScopedService<Orthova::Tracker> scopedTracker{Orthova::Tracker::slot(), tracker};
    Platform::ScopedService<Orthova::PaidPlanQuery> scopedQuery{Orthova::PaidPlanQuery::slot(), query};
    Platform::ScopedService<Platform::DistributedNotificationCenter> scopedBus{
        Platform::DistributedNotificationCenter::slot(), bus};
    Platform::ScopedService<Platform::ActivationPolicy> scopedApplication{Platform::ActivationPolicy::slot(),
                                                                          application};
    Platform::ScopedService<Platform::TaskClock> scopedClock{Platform::TaskClock::slot(), clock};
    LogCapture log{{.category = QStringLiteral("AccountController")}};
    std::shared_ptr<Orthova::DesktopAccountController> controller;
};
