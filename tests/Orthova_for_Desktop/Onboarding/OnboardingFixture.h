#pragma once

#include "Orthova_for_Desktop/MockTracker.h"
#include "support/TemporarySettings.h"

#include "Orthova_for_Desktop/Onboarding/DesktopOnboardingController.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingWindow.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MenuBarHintController.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/KeyEvents/Simulated/SimulatedKeyEventPoster.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/WindowList/Simulated/SimulatedWindowList.h"
#include "Platform/WindowList/WindowInfoKey.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

namespace OnboardingFakes {

// Keeps what each showing of the hint carried.
class Hints final : public Orthova::MenuBarHintController {
public:
    struct Shown {
        Orthova::TrackerEvent event;
        std::optional<QString> appID;
        QString title;
        QString subtitle;
        QString trackingId;
    };
    void showHintIfNeeded(const QString &) override {}
    void showHint(Orthova::TrackerEvent event, const std::optional<QString> &appID) override {
        shown.push_back({event, appID, hint().title.value(), hint().subtitle.value(), hint().trackingId.value()});
    }
    std::vector<Shown> shown;
};

// Answers each question after `delay` on the task clock; counts the questions.
class ExtensionDetector final : public Orthova::BrowserExtensionDetector {
public:
    QCoro::Task<std::optional<QString>> defaultBrowserIdentifier() override { co_return std::nullopt; }
    QCoro::Task<bool> isExtensionInstalled(QString bundleID) override {
        ++questions;
        if (delay > std::chrono::milliseconds(0))
            co_await Platform::pauseFor(delay);
        co_return installed.contains(bundleID);
    }
    QStringList installed;
    std::chrono::milliseconds delay{0};
    int questions = 0;
};

// A window as the window list describes it; frame top-left global.
inline QVariantMap windowInfo(const QString &owner, const QRectF &frame, qint64 pid) {
    using namespace Platform;
    return {{WindowInfoKey::bounds, QVariantMap{{WindowInfoKey::x, frame.x()},
                                                {WindowInfoKey::y, frame.y()},
                                                {WindowInfoKey::width, frame.width()},
                                                {WindowInfoKey::height, frame.height()}}},
            {WindowInfoKey::ownerName, owner},
            {WindowInfoKey::ownerPID, pid},
            {WindowInfoKey::layer, qint64(0)},
            {WindowInfoKey::number, qint64(7)}};
}

}  // namespace OnboardingFakes

// A desktop of simulated applications, windows and screens, a virtual clock and a mocked
// tracker, around one onboarding controller.
class OnboardingFixture : public TemporarySettings<> {
protected:
    OnboardingFixture() : TemporarySettings<>(QStringLiteral("OnboardingTest")) {}

    struct Recorded {
        Orthova::TrackerEvent event;
        std::optional<Orthova::TrackerContext> context;
        bool onlyOnce;
        Orthova::Tracker::EventType type;
        std::optional<QString> appID;
        QVariantMap properties;
    };

    void SetUp() override {
        TemporarySettings<>::SetUp();
        installStore.emplace(Orthova::AppGroupDefaults::slot(), store);
        using testing::_;
        ON_CALL(*tracker, trackAmplitudeEvent(_, _, _, _, _, _, _))
            .WillByDefault([this](Orthova::TrackerEvent event, std::optional<Orthova::TrackerContext> context,
                                  bool onlyOnce, Orthova::Tracker::EventType type, std::optional<QString> appID,
                                  QVariant, QVariantMap properties) {
                events.push_back({event, context, onlyOnce, type, appID, properties});
            });
        ON_CALL(*tracker, sync(_)).WillByDefault([this](std::chrono::duration<double> timeout) -> QCoro::Task<void> {
            syncs.push_back(timeout.count());
            co_return;
        });
    }

    // Pages and windows that went with deleteLater go now, while the settings they follow live.
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TemporarySettings<>::TearDown();
    }

    // The recorded events of one kind.
    std::vector<Recorded> recorded(Orthova::TrackerEvent event) const {
        std::vector<Recorded> matching;
        for (const Recorded &each : events)
            if (each.event == event)
                matching.push_back(each);
        return matching;
    }

    std::vector<Recorded> events;
    std::vector<double> syncs;

    // Moves the virtual time on in small steps, running what is queued for the main actor
    // after each, as the event loop would between timers.
    void pass(std::chrono::nanoseconds duration) {
        constexpr std::chrono::nanoseconds step = std::chrono::milliseconds(10);
        QCoreApplication::sendPostedEvents();
        for (std::chrono::nanoseconds left = duration; left > std::chrono::nanoseconds(0); left -= step) {
            clock->advance(std::min(left, step));
            QCoreApplication::sendPostedEvents();
        }
    }

    // Starts an application and brings it to the front when asked.
    pid_t launch(const QString &bundleID, const QString &name, bool front = false) {
        const pid_t pid = nextPid++;
        desktop->launchApplication({pid, bundleID, name});
        if (front)
            desktop->activate(pid);
        return pid;
    }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Orthova::Checker> checker = Orthova::Checker::makeStandIn();
    Platform::ScopedService<Orthova::Checker> installChecker{Orthova::Checker::slot(), checker};
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    Platform::ScopedService<Orthova::Tracker> installTracker{Orthova::Tracker::slot(), tracker};
    std::shared_ptr<OnboardingFakes::Hints> hints = std::make_shared<OnboardingFakes::Hints>();
    Platform::ScopedService<Orthova::MenuBarHintController> installHints{Orthova::MenuBarHintController::slot(), hints};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    Platform::ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    std::shared_ptr<Platform::SimulatedWorkspace> workspace = std::make_shared<Platform::SimulatedWorkspace>(desktop);
    Platform::ScopedService<Platform::Workspace> installWorkspace{Platform::Workspace::slot(), workspace};
    std::shared_ptr<Platform::SimulatedWindowList> windows = std::make_shared<Platform::SimulatedWindowList>();
    Platform::ScopedService<Platform::WindowListSource> installWindows{Platform::WindowListSource::slot(), windows};
    std::shared_ptr<Platform::SimulatedScreens> screens =
        Platform::SimulatedScreens::withGeometries({QRect(0, 0, 1440, 900)});
    Platform::ScopedService<Platform::ScreenSource> installScreens{Platform::ScreenSource::slot(), screens};
    std::shared_ptr<Orthova::AXMonitor> axMonitor = Orthova::AXMonitor::makeStandIn();
    Platform::ScopedService<Orthova::AXMonitor> installAXMonitor{Orthova::AXMonitor::slot(), axMonitor};
    std::shared_ptr<Platform::RecordingActivationPolicy> activation =
        std::make_shared<Platform::RecordingActivationPolicy>();
    Platform::ScopedService<Platform::ActivationPolicy> installActivation{Platform::ActivationPolicy::slot(),
                                                                          activation};
    std::shared_ptr<Platform::SimulatedKeyEventPoster> keys =
        std::make_shared<Platform::SimulatedKeyEventPoster>(desktop);
    Platform::ScopedService<Platform::KeyEventPoster> installKeys{Platform::KeyEventPoster::slot(), keys};
    std::shared_ptr<OnboardingFakes::ExtensionDetector> detector =
        std::make_shared<OnboardingFakes::ExtensionDetector>();
    Platform::ScopedService<Orthova::BrowserExtensionDetector> installDetector{
        Orthova::BrowserExtensionDetector::slot(), detector};
    std::optional<Platform::ScopedService<Orthova::AppGroupDefaults>> installStore;
    pid_t nextPid = 500;
};
