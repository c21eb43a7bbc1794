#pragma once

// The welcome window over a settings suite, installed applications, trust and an account of
// the test's own, with every controller it calls recording into one journal.

#include "../AppDelegateFakes.h"
#include "../RecordingAlertRunner.h"
#include "../RecordingWorkspace.h"
#include "../Settings/SettingsPagesFixture.h"
#include "../SilentTracker.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Seams/OnboardingController.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/Workspace/Simulated/SimulatedApplicationLocator.h"
#include "support/TemporarySettings.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <gmock/gmock.h>

// What the window asked of the others, in order.
struct LaunchJournal {
    QStringList entries;
};

// Events of the welcome window's context as "event" or "event=value".
class LaunchRecordingTracker final : public SilentTracker {
public:
    explicit LaunchRecordingTracker(LaunchJournal &journal) : m_journal(journal) {}
    void trackAmplitudeEvent(Orthova::TrackerEvent event, std::optional<Orthova::TrackerContext> context, bool,
                             EventType, std::optional<QString>, QVariant value, QVariantMap) override {
        QString entry = event.rawValue();
        if (context != Orthova::TrackerContext::launch_window)
            entry += QStringLiteral("@other");
        if (value.isValid())
            entry += QLatin1Char('=') + value.toString();
        m_journal.entries.append(entry);
    }

private:
    LaunchJournal &m_journal;
};

class LaunchRecordingEditor final : public testing::NiceMock<FakeEditorController> {
public:
    explicit LaunchRecordingEditor(LaunchJournal &journal) : m_journal(journal) {
        ON_CALL(*this, openEditor)
            .WillByDefault([this](std::optional<QString> text, bool isHTML, std::optional<QString> event) {
                m_journal.entries.append(QStringLiteral("openEditor(%1, %2, %3)")
                                             .arg(text.value_or(QStringLiteral("none")), isHTML ? "html" : "plain",
                                                  event.value_or(QStringLiteral("none"))));
            });
    }
    QCoro::Task<void> openEditorSettings(QString section) override {
        m_journal.entries.append(QStringLiteral("openEditorSettings(%1)").arg(section));
        co_return;
    }

private:
    LaunchJournal &m_journal;
};

class LaunchRecordingOnboarding final : public Orthova::OnboardingController {
public:
    explicit LaunchRecordingOnboarding(LaunchJournal &journal) : m_journal(journal) {}
    void showOnboarding(Orthova::SetupStep step, std::optional<QString> browser) override {
        m_journal.entries.append(
            QStringLiteral("showOnboarding(%1, %2)").arg(step.rawValue(), browser.value_or(QStringLiteral("none"))));
    }

private:
    LaunchJournal &m_journal;
};

class LaunchRecordingSettings final : public Orthova::SettingsController {
public:
    explicit LaunchRecordingSettings(LaunchJournal &journal) : m_journal(journal) {}
    QCoro::Task<void> showSettings(Orthova::SettingsTab tab) override {
        m_journal.entries.append(QStringLiteral("showSettings(%1)").arg(tab.rawValue()));
        co_return;
    }

private:
    LaunchJournal &m_journal;
};

class LaunchWindowFixture : public TemporarySettings<> {
protected:
    LaunchWindowFixture() : TemporarySettings(QStringLiteral("test.launch-window")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        installStore.emplace(Orthova::AppGroupDefaults::slot(), store);
    }

    // The first count applications of the default enabled list, installed with an icon.
    QStringList installDefaultApps(int count) {
        QStringList ids;
        for (const Orthova::AppInfo &app : Orthova::AppInfo::defaultEnabled().mid(0, count)) {
            installWithIcon(app.bundleID);
            ids.append(app.bundleID);
        }
        return ids;
    }
    // An application whose file exists, so that its icon loads.
    void installWithIcon(const QString &bundleID) {
        const QString path = applicationFiles.filePath(bundleID + QStringLiteral(".desktop"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        locator->install(bundleID, {bundleID, path});
    }
    // Runs what the window queued (its refreshes and tasks).
    static void runQueued() {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }

    LaunchJournal journal;
    QTemporaryDir applicationFiles;
    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<LaunchRecordingTracker> tracker = std::make_shared<LaunchRecordingTracker>(journal);
    Platform::ScopedService<Orthova::Tracker> installTracker{Orthova::Tracker::slot(), tracker};
    std::shared_ptr<LaunchRecordingEditor> editor = std::make_shared<LaunchRecordingEditor>(journal);
    Platform::ScopedService<Orthova::EditorController> installEditor{Orthova::EditorController::slot(), editor};
    std::shared_ptr<LaunchRecordingOnboarding> onboarding = std::make_shared<LaunchRecordingOnboarding>(journal);
    Platform::ScopedService<Orthova::OnboardingController> installOnboarding{Orthova::OnboardingController::slot(),
                                                                             onboarding};
    std::shared_ptr<LaunchRecordingSettings> settings = std::make_shared<LaunchRecordingSettings>(journal);
    Platform::ScopedService<Orthova::SettingsController> installSettings{Orthova::SettingsController::slot(), settings};
    std::shared_ptr<SettingsAccount> account = std::make_shared<SettingsAccount>();
    Platform::ScopedService<Orthova::AccountController> installAccount{Orthova::AccountController::slot(), account};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    Platform::ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    std::shared_ptr<Platform::SimulatedApplicationLocator> locator =
        std::make_shared<Platform::SimulatedApplicationLocator>();
    Platform::ScopedService<Platform::ApplicationLocator> installLocator{Platform::ApplicationLocator::slot(), locator};
    std::shared_ptr<RecordingWorkspace> workspace = std::make_shared<RecordingWorkspace>();
    Platform::ScopedService<Platform::Workspace> installWorkspace{Platform::Workspace::slot(), workspace};
    std::shared_ptr<Platform::RecordingActivationPolicy> activation =
        std::make_shared<Platform::RecordingActivationPolicy>();
    Platform::ScopedService<Platform::ActivationPolicy> installActivation{Platform::ActivationPolicy::slot(),
                                                                          activation};
    std::shared_ptr<RecordingAlertRunner> alerts = std::make_shared<RecordingAlertRunner>();
    Platform::ScopedService<Platform::AlertRunner> installAlerts{Platform::AlertRunner::slot(), alerts};
    std::optional<Platform::ScopedService<Orthova::AppGroupDefaults>> installStore;
};
