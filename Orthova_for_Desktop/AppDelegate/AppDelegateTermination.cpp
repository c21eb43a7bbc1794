#include "JavascriptRuntime/JSRuntime.h"
#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/Services/EditorController.h"
#include "Orthova_for_Desktop/Services/Tracker.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/TaskClock.h"

#include <QCoreApplication>
#include <QWidget>

using namespace Platform;

namespace Orthova {

namespace {
// How long the quit waits for what the engine is still sending.
constexpr std::chrono::seconds sendsGrace{2};
}  // namespace

TerminationDelegate::Reply AppDelegate::applicationShouldTerminate() {
    if (isComputerShuttingDown || ActivationPolicy::shared()->activationPolicy() != ActivationPolicy::Policy::regular)
        return Reply::now;
    startOnMainActor([]() -> QCoro::Task<void> {
        if (QWidget *window = EditorController::shared()->editorWindow())
            window->hide();
        const std::shared_ptr<ActivationPolicy> policy = ActivationPolicy::shared();
        if (policy->activationPolicy() != ActivationPolicy::Policy::accessory) {
            policy->setActivationPolicy(ActivationPolicy::Policy::accessory);
            policy->activate(true);
        }
        co_return;
    });
    return Reply::cancel;
}

void AppDelegate::applicationWillTerminate() {
    appLogger(u"AppDelegate")
        .info("👋 %{public}s %{public}s will terminate", productName, Bundle::main().versionString());
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::terminated_app, TrackerContext::lifecycle, false,
                                           Tracker::EventType::system);
    // A word added to the dictionary just before the quit may still be on its way to the service,
    // which keeps it for the account: it gets a moment to arrive.
    const std::shared_ptr<TaskClock> clock = TaskClock::shared();
    const auto deadline = clock->now() + sendsGrace;
    while (JavascriptRuntime::JSRuntime::sendsInFlight() > 0 && clock->now() < deadline) {
        QCoreApplication::processEvents();
        clock->blockFor(std::chrono::milliseconds(20));
    }
}

void AppDelegate::computerWillShutDown() {
    appLogger(u"AppDelegate").info("%s", "computerWillShutDown(_:)");
    isComputerShuttingDown = true;
}

}  // namespace Orthova
