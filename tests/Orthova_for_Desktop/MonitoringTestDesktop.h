#pragma once

// For the accessibility monitoring tests: a simulated desktop with global input, virtual time,
// and recording stand-ins for the neighbours AXMonitor and the input handler call.

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/UserEventMonitor.h"
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

#include <chrono>
#include <vector>

// Keeps the analytics events it is given.
class RecordingTracker : public SilentTracker {
public:
    void trackAmplitudeEvent(Orthova::TrackerEvent event, std::optional<Orthova::TrackerContext> context, bool onlyOnce,
                             EventType type, std::optional<QString>, QVariant, QVariantMap) override {
        events.push_back({event, context, onlyOnce, type});
    }

    struct Event {
        Orthova::TrackerEvent event;
        std::optional<Orthova::TrackerContext> context;
        bool onlyOnce;
        EventType type;
        bool operator==(const Event &) const = default;
    };
    std::vector<Event> events;
};

// An input monitor whose signals the test emits by hand.
class FakeUserEventMonitor : public Orthova::UserEventMonitor {
public:
    void start() override { ++starts; }
    void stop() override { ++stops; }
    int starts = 0;
    int stops = 0;
};

class MockInputDelegate : public Orthova::UserEventMonitorDelegate {
public:
    MOCK_METHOD(void, onClick, (const Platform::GlobalEvent &, QScreen *), (override));
    MOCK_METHOD(void, onMouseDragged, (const Platform::GlobalEvent &, QScreen *), (override));
    MOCK_METHOD(void, onKeyboardCommand, (Orthova::KeyboardCommand), (override));
    MOCK_METHOD(void, onEscape, (), (override));
    MOCK_METHOD(void, onArrowKeyNavigation, (), (override));
    MOCK_METHOD(void, onScrollStart, (), (override));
    MOCK_METHOD(void, onScrollEnd, (), (override));
    MOCK_METHOD(void, onWindowDragStart, (), (override));
    MOCK_METHOD(void, onWindowDragEnd, (), (override));
    MOCK_METHOD(QCoro::Task<void>, onEditorResize, (), (override));
};

class MonitoringDesktop : public testing::Test {
protected:
    struct Host {
        pid_t pid;
        Platform::AXUIElement application;
        Platform::AXUIElement window;
        Platform::RunningApplication running;
    };

    // A running application with one window (number = pid) and no focused element.
    Host launch(pid_t pid, const QString &bundleID, const QRectF &windowFrame = QRectF(0, 0, 800, 600),
                bool finishedLaunching = true) {
        Platform::SimulatedDesktop::ApplicationFacts facts;
        facts.pid = pid;
        facts.bundleIdentifier = bundleID;
        facts.name = bundleID.section(QLatin1Char('.'), -1);
        facts.finishedLaunching = finishedLaunching;
        const Platform::AXUIElement application = desktop->launchApplication(facts);
        const Platform::AXUIElement window = desktop->addWindow(application, uint32_t(pid), windowFrame);
        return {pid, application, window, *desktop->runningApplication(pid)};
    }
    Platform::AXUIElement add(const Platform::AXUIElement &parent, const QString &role) {
        return desktop->addElement(parent, role);
    }

    // Runs what is queued on the main actor, and what that queues in turn.
    static void drain() {
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    void advance(std::chrono::milliseconds step) {
        drain();
        clock->advance(step);
        drain();
    }
    // The messages written, private arguments shown.
    QStringList lines() const { return log.lines(); }
    qsizetype count(const QString &line) const { return log.lines().count(line); }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    Platform::ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    Platform::ScopedService<Platform::Workspace> installWorkspace{
        Platform::Workspace::slot(), std::make_shared<Platform::SimulatedWorkspace>(desktop)};
    std::shared_ptr<Platform::SimulatedGlobalEvents> globalEvents = std::make_shared<Platform::SimulatedGlobalEvents>();
    Platform::ScopedService<Platform::GlobalEventMonitor> installGlobalEvents{Platform::GlobalEventMonitor::slot(),
                                                                              globalEvents};
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
    Platform::ScopedService<Orthova::Tracker> installTracker{Orthova::Tracker::slot(), tracker};
    LogCapture log;
};

// A monitor whose focus the test sets; records the calls the input side makes.
class FakeAXMonitor : public Orthova::AXMonitor {
public:
    MOCK_METHOD(void, updateFocus,
                (const std::optional<Platform::AXUIElement> &, const std::optional<QString> &,
                 const std::optional<Platform::RunningApplication> &),
                (override));
    MOCK_METHOD(void, resetFocusElement, (), (override));
    MOCK_METHOD(void, triggerFocusChangeNotification, (), (override));
    MOCK_METHOD(QCoro::Task<void>, updateActiveAppWhenFocusAvailable, (), (override));
    MOCK_METHOD(void, handleClick, (), (override));
    MOCK_METHOD(void, handleDragEnd, (), (override));
};
