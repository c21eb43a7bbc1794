#pragma once

// The shared objects the floating widget reads, fresh for each test: its state, the monitor,
// the input handler, the checker, the smart reply, a settings suite of the test's own, the
// virtual clock and two simulated screens side by side.
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/FloatingWidget/DesktopWidgetController.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"
#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MailSmartReplyController.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/TemporaryXdgHome.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

#include <memory>

inline const QString widgetTestSuite = QStringLiteral("org.orthova.widget-test");
inline const QString widgetTestApp = QStringLiteral("org.example.Host");

struct WidgetTestServices {
    TemporaryXdgHome settingsFolder{"XDG_CONFIG_HOME"};
    std::shared_ptr<Orthova::AppGroupDefaults> defaults =
        std::make_shared<Orthova::AppGroupDefaults>(std::move(*Platform::UserDefaults::open(widgetTestSuite)));
    Platform::ScopedService<Orthova::AppGroupDefaults> installDefaults{Orthova::AppGroupDefaults::slot(), defaults};
    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Platform::SimulatedScreens> screens =
        Platform::SimulatedScreens::withGeometries({QRect(0, 0, 1440, 900), QRect(1440, 0, 1920, 1080)});
    Platform::ScopedService<Platform::ScreenSource> installScreens{Platform::ScreenSource::slot(), screens};
    std::shared_ptr<Orthova::WidgetState> state = Orthova::WidgetState::makeStandIn();
    Platform::ScopedService<Orthova::WidgetState> installState{Orthova::WidgetState::slot(), state};
    std::shared_ptr<Orthova::WidgetGeometryState> geometry = Orthova::WidgetGeometryState::makeStandIn();
    Platform::ScopedService<Orthova::WidgetGeometryState> installGeometry{Orthova::WidgetGeometryState::slot(),
                                                                          geometry};
    std::shared_ptr<Orthova::AXMonitor> monitor = Orthova::AXMonitor::makeStandIn();
    Platform::ScopedService<Orthova::AXMonitor> installMonitor{Orthova::AXMonitor::slot(), monitor};
    std::shared_ptr<Orthova::UserEventHandler> userEvents = Orthova::UserEventHandler::makeStandIn();
    Platform::ScopedService<Orthova::UserEventHandler> installUserEvents{Orthova::UserEventHandler::slot(), userEvents};
    std::shared_ptr<Orthova::Checker> checker = Orthova::Checker::makeStandIn();
    Platform::ScopedService<Orthova::Checker> installChecker{Orthova::Checker::slot(), checker};
    std::shared_ptr<Orthova::MailSmartReplyController> smartReply = Orthova::MailSmartReplyController::makeStandIn();
    Platform::ScopedService<Orthova::MailSmartReplyController> installSmartReply{
        Orthova::MailSmartReplyController::slot(), smartReply};
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    Platform::ScopedService<Orthova::Tracker> installTracker{Orthova::Tracker::slot(), tracker};

    // A focus in an application, supported for checking.
    static Orthova::AXMonitor::Focus focusIn(const QString &bundleID,
                                             std::optional<Platform::AXUIElement> element = std::nullopt) {
        return Orthova::AXMonitor::Focus{.app = {Orthova::AppInfo{bundleID}, Platform::RunningApplication::empty()},
                                         .id = {},
                                         .textFieldIdentifier = {},
                                         .element = std::move(element),
                                         .supportsChecking = true,
                                         .role = {},
                                         .documentTitle = {},
                                         .documentElement = {}};
    }
    // Lets queued work run, also what that work queues in turn.
    static void settle() {
        for (int turn = 0; turn < 6; ++turn)
            QCoreApplication::processEvents();
    }

    // A controller's neighbours: these fakes.
    Orthova::DesktopWidgetController::Neighbours neighbours() const {
        return {.monitor = monitor, .checker = checker, .userEvents = userEvents, .mailSmartReply = smartReply};
    }
};
