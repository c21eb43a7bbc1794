#pragma once

// Journaling fakes for every shared object the start-up sequence reaches: each call adds
// "<Seam>.<call>" to one journal, so a test reads the whole sequence in order.

#include "AppDelegateFakes.h"

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/CopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/Seams/EmergencyUpdate.h"
#include "Orthova_for_Desktop/Seams/GlobalShortcutHandlers.h"
#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"
#include "Orthova_for_Desktop/Seams/LaunchAgentHelper.h"
#include "Orthova_for_Desktop/Seams/LaunchWindowController.h"
#include "Orthova_for_Desktop/Seams/MissionControlMonitor.h"
#include "Orthova_for_Desktop/Seams/OnboardingController.h"
#include "Orthova_for_Desktop/Seams/OverlayWindowController.h"
#include "Orthova_for_Desktop/Seams/ScreenConfigurationMonitor.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"
#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"
#include "Orthova_for_Desktop/Seams/SetupStep.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/Seams/UserEventMonitor.h"
#include "Orthova_for_Desktop/Seams/WidgetController.h"
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Notifications/DistributedNotificationCenter.h"

#include <map>
#include <memory>
#include <vector>

using JournalPtr = std::shared_ptr<Journal>;

class JournalEmergencyUpdate : public Orthova::EmergencyUpdate {
public:
    explicit JournalEmergencyUpdate(JournalPtr journal) : m_journal(std::move(journal)) {}

protected:
    QCoro::Task<void> check() override {
        m_journal->add("EmergencyUpdate.check()");
        co_return;
    }

private:
    JournalPtr m_journal;
};

class JournalTracker : public SilentTracker {
public:
    explicit JournalTracker(JournalPtr journal) : m_journal(std::move(journal)) {}
    void trackAmplitudeEvent(Orthova::TrackerEvent event, std::optional<Orthova::TrackerContext> context, bool onlyOnce,
                             EventType type, std::optional<QString> appID, QVariant value,
                             QVariantMap properties) override {
        QStringList facts{event.rawValue(),
                          context ? context->rawValue() : QStringLiteral("-"),
                          type == EventType::user ? QStringLiteral("user") : QStringLiteral("system"),
                          onlyOnce ? QStringLiteral("once") : QStringLiteral("every"),
                          appID.value_or(QStringLiteral("-")),
                          value.isValid() ? value.toString() : QStringLiteral("-")};
        for (auto property = properties.cbegin(); property != properties.cend(); ++property)
            facts << property.key() + QLatin1Char('=') + property.value().toString();
        m_journal->add("Tracker.track(" + facts.join(u", ") + ")");
    }
    void trackAssignment(const TNExperimentation::AssignmentPayload &) override {}
    void trackExposure(const TNExperimentation::ExposurePayload &) override {}

private:
    JournalPtr m_journal;
};

class JournalUserEventMonitor : public Orthova::UserEventMonitor {
public:
    explicit JournalUserEventMonitor(JournalPtr journal) : m_journal(std::move(journal)) {}
    void start() override { m_journal->add("UserEventMonitor.start()"); }
    void stop() override { m_journal->add("UserEventMonitor.stop()"); }

private:
    JournalPtr m_journal;
};

class QuietUserEventHandler : public Orthova::UserEventHandler {
public:
    void onClick(const Platform::GlobalEvent &, QScreen *) override {}
    void onMouseDragged(const Platform::GlobalEvent &, QScreen *) override {}
    void onKeyboardCommand(Orthova::KeyboardCommand) override {}
    void onEscape() override {}
    void onArrowKeyNavigation() override {}
    void onScrollStart() override {}
    void onScrollEnd() override {}
    void onWindowDragStart() override {}
    void onWindowDragEnd() override {}
    QCoro::Task<void> onEditorResize() override { co_return; }
    void handleClickSideEffects(const Orthova::AXMonitor::ActiveApp &) override {}
};

// A monitor whose focus the test sets by hand.
class JournalAXMonitor : public Orthova::AXMonitor {
public:
    explicit JournalAXMonitor(JournalPtr journal) : m_journal(std::move(journal)) {}
    void updateFocus(const std::optional<Platform::AXUIElement> &, const std::optional<QString> &,
                     const std::optional<Platform::RunningApplication> &) override {}
    void resetFocusElement() override {}
    void triggerFocusChangeNotification() override { m_journal->add("AXMonitor.triggerFocusChangeNotification()"); }
    QCoro::Task<void> updateActiveAppWhenFocusAvailable() override { co_return; }
    void handleClick() override {}
    void handleDragEnd() override {}

private:
    JournalPtr m_journal;
};

class JournalLaunchWindowController : public Orthova::LaunchWindowController {
public:
    explicit JournalLaunchWindowController(JournalPtr journal) : m_journal(std::move(journal)) {}
    void showLaunchWindow(bool activate, const QString &value) override {
        m_journal->add(
            QStringLiteral("LaunchWindowController.showLaunchWindow(%1, %2)").arg(activate ? "true" : "false", value));
    }

private:
    JournalPtr m_journal;
};

class JournalOnboardingController : public Orthova::OnboardingController {
public:
    explicit JournalOnboardingController(JournalPtr journal) : m_journal(std::move(journal)) {}
    void showOnboarding(Orthova::SetupStep step, std::optional<QString>) override {
        m_journal->add("OnboardingController.showOnboarding(" + step.rawValue() + ")");
    }

private:
    JournalPtr m_journal;
};

// Keeps each handler under its name, so a test can release the shortcut.
class JournalKeyboardShortcuts : public Orthova::KeyboardShortcuts {
public:
    explicit JournalKeyboardShortcuts(JournalPtr journal) : m_journal(std::move(journal)) {}
    void onKeyUp(const Orthova::ShortcutName &name, std::function<void()> handler) override {
        m_journal->add("KeyboardShortcuts.onKeyUp(" + name.name + ")");
        handlers[name.name] = std::move(handler);
    }
    std::optional<QString> shortcutDescription(const Orthova::ShortcutName &) const override { return std::nullopt; }
    std::map<QString, std::function<void()>> handlers;

private:
    JournalPtr m_journal;
};

class JournalGlobalShortcutHandlers : public Orthova::GlobalShortcutHandlers {
public:
    explicit JournalGlobalShortcutHandlers(JournalPtr journal) : m_journal(std::move(journal)) {}
    void openInEditor() override { m_journal->add("GlobalShortcutHandlers.openInEditor()"); }
    void paraphrasingOpen() override { m_journal->add("GlobalShortcutHandlers.paraphrasingOpen()"); }
    void correctionOpen() override { m_journal->add("GlobalShortcutHandlers.correctionOpen()"); }

private:
    JournalPtr m_journal;
};

class JournalLaunchAgentHelper : public Orthova::LaunchAgentHelper {
public:
    explicit JournalLaunchAgentHelper(JournalPtr journal) : m_journal(std::move(journal)) {}
    void setupUninstallHelper() override { m_journal->add("LaunchAgentHelper.setupUninstallHelper()"); }

private:
    JournalPtr m_journal;
};

// Answers each update check with `answer`.
class JournalUpdateController : public Orthova::UpdateController {
public:
    explicit JournalUpdateController(JournalPtr journal) : m_journal(std::move(journal)) {}
    QCoro::Task<bool> checkForUpdatesAndInstallImmediately() override {
        m_journal->add("UpdateController.checkForUpdatesAndInstallImmediately()");
        co_return answer;
    }
    void checkIfReadyToInstallAndRestart() override {
        m_journal->add("UpdateController.checkIfReadyToInstallAndRestart()");
    }
    bool answer = true;

private:
    JournalPtr m_journal;
};

class JournalMissionControlMonitor : public Orthova::MissionControlMonitor {
public:
    explicit JournalMissionControlMonitor(JournalPtr journal) : m_journal(std::move(journal)) {}
    void start(double interval) override {
        m_journal->add("MissionControlMonitor.start(" + QString::number(interval) + ")");
    }
    bool isMissionControlActive() const override { return false; }

private:
    JournalPtr m_journal;
};

class JournalWidgetController : public Orthova::WidgetController {
public:
    explicit JournalWidgetController(JournalPtr journal) : m_journal(std::move(journal)) {}
    void start() override { m_journal->add("WidgetController.start()"); }

private:
    JournalPtr m_journal;
};

class JournalActivationPolicy : public Platform::ActivationPolicy {
public:
    explicit JournalActivationPolicy(JournalPtr journal) : m_journal(std::move(journal)) {}
    Policy activationPolicy() const override { return m_recorded.activationPolicy(); }
    void setActivationPolicy(Policy policy) override {
        m_recorded.setActivationPolicy(policy);
        m_journal->add("ActivationPolicy." + m_recorded.calls().constLast());
    }
    void activate(bool ignoringOtherApps) override { m_recorded.activate(ignoringOtherApps); }

private:
    JournalPtr m_journal;
    Platform::RecordingActivationPolicy m_recorded;
};

class FakeScreenConfigurationMonitor : public Orthova::ScreenConfigurationMonitor {};

class JournalSelectionMonitor : public Orthova::SelectionMonitor {
public:
    explicit JournalSelectionMonitor(JournalPtr journal) : m_journal(std::move(journal)) {}
    void setFocusProvider(FocusProvider provider) override {
        m_journal->add("SelectionMonitor.setFocusProvider()");
        focusProvider = std::move(provider);
    }
    void start() override { m_journal->add("SelectionMonitor.start()"); }
    FocusProvider focusProvider;

private:
    JournalPtr m_journal;
};

class JournalCopyPasteActionMonitor : public Orthova::CopyPasteActionMonitor {
public:
    explicit JournalCopyPasteActionMonitor(JournalPtr journal) : m_journal(std::move(journal)) {}
    void start() override { m_journal->add("CopyPasteActionMonitor.start()"); }

private:
    JournalPtr m_journal;
};

// Keeps the providers it is given.
class JournalScreenOverlaySetup : public Orthova::ScreenOverlaySetup {
public:
    explicit JournalScreenOverlaySetup(JournalPtr journal) : m_journal(std::move(journal)) {}
    void setup(const QString &productName, FrameProvider focusFrame, FrameProvider aiCursor,
               ContentProvider content) override {
        m_journal->add("ScreenOverlaySetup.setup(" + productName + ")");
        focusFrameProvider = std::move(focusFrame);
        aiCursorProvider = std::move(aiCursor);
        contentProvider = std::move(content);
    }
    FrameProvider focusFrameProvider;
    FrameProvider aiCursorProvider;
    ContentProvider contentProvider;

private:
    JournalPtr m_journal;
};

class JournalNotificationCenter : public Platform::DistributedNotificationCenter {
public:
    explicit JournalNotificationCenter(JournalPtr journal) : m_journal(std::move(journal)) {}
    void post(const QString &name, const QString &object) override {
        m_journal->add("DistributedNotificationCenter.post(" + name + ", " + object + ")");
    }

private:
    JournalPtr m_journal;
};

class JournalOverlayWindowController : public Orthova::OverlayWindowController {};
