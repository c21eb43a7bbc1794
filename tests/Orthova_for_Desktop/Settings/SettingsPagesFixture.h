#pragma once

// The settings pages over a settings suite, a tracker and installed applications of the test's
// own.

#include "../MockTracker.h"
#include "../RecordingWorkspace.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Workspace/Simulated/SimulatedApplicationLocator.h"
#include "support/TemporarySettings.h"

#include <gmock/gmock.h>

#include <atomic>
#include <optional>

// Signs in and out when told; counts sign-outs.
class SettingsAccount final : public Orthova::AccountController {
public:
    void signIn(const QString &name, bool premium) {
        username.set(name);
        isPremium.set(premium);
        isLoggedIn.set(true);
    }
    QCoro::Task<Orthova::AccountCheckResult> checkAccountStatus() override {
        co_return Orthova::AccountCheckResult::signedOut;
    }
    QCoro::Task<bool> handleLoginTokenDeepLink(QUrl) override { co_return false; }
    void logout() override {
        ++logouts;
        isLoggedIn.set(false);
        isPremium.set(false);
        username.set(std::nullopt);
    }
    void setSessionCredentials(const QString &, const QString &, qint64) override {}
    void refreshPublishedState() override {}

    int logouts = 0;
};

// A registry without engine that counts its resets (on the JSActor).
class CountingTextFields final : public Orthova::OVCoreTextFields {
public:
    std::shared_ptr<OVCore::OVCoreEnvironment> environment() override { return nullptr; }
    const TextFieldCollection &textFields() override { return m_fields; }
    QCoro::Task<std::shared_ptr<OVCore::TextField>> textField(OVCore::TextFieldConfig) override {
        co_return std::shared_ptr<OVCore::TextField>();
    }
    void changeLanguage(const QString &, const QString &) override {}
    QCoro::Task<void> resetTextFields() override {
        ++resets;
        co_return;
    }
    void ignoreRule(const QString &, const QString &, const QString &) override {}
    void addToDictionary(const QString &, const QString &) override {}

    std::atomic<int> resets = 0;

private:
    TextFieldCollection m_fields{10};
};

class SettingsPagesFixture : public TemporarySettings<> {
protected:
    SettingsPagesFixture() : TemporarySettings(QStringLiteral("test.settings-pages")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        installStore.emplace(Orthova::AppGroupDefaults::slot(), store);
    }

    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    Platform::ScopedService<Orthova::Tracker> installTracker{Orthova::Tracker::slot(), tracker};
    std::shared_ptr<Platform::SimulatedApplicationLocator> locator =
        std::make_shared<Platform::SimulatedApplicationLocator>();
    Platform::ScopedService<Platform::ApplicationLocator> installLocator{Platform::ApplicationLocator::slot(), locator};
    std::shared_ptr<SettingsAccount> account = std::make_shared<SettingsAccount>();
    Platform::ScopedService<Orthova::AccountController> installAccount{Orthova::AccountController::slot(), account};
    std::shared_ptr<RecordingWorkspace> workspace = std::make_shared<RecordingWorkspace>();
    Platform::ScopedService<Platform::Workspace> installWorkspace{Platform::Workspace::slot(), workspace};
    std::optional<Platform::ScopedService<Orthova::AppGroupDefaults>> installStore;
};
