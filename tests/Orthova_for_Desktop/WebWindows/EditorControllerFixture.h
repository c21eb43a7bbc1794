#pragma once

// For the editor window controller's tests: a simulated desktop with virtual time, a content
// that stands in for the editor page, and recording neighbours.

#include "Orthova_for_Desktop/AXMonitoring/DesktopAXMonitor.h"
#include "Orthova_for_Desktop/MemoryAccountStore.h"
#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/RecordingAlertRunner.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/Seams/OnboardingController.h"
#include "Orthova_for_Desktop/WebWindows/DesktopEditorController.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/KeyEvents/Simulated/SimulatedKeyEventPoster.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"
#include "support/RunTask.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <gmock/gmock.h>

#include <vector>

// The editor page as the window sees it: messages kept, readiness set by the test.
class FakeEditorContent final : public Orthova::EditorWindowContent {
public:
    QWidget *webView() const override { return hasWebView ? m_webView.get() : nullptr; }
    void sendMessage(const Orthova::EditorScriptDefaultRequest &message) override { sent.push_back(message); }
    void reloadEditor() override {
        ++reloads;
        ready = false;
    }
    QWidget *view() override {
        if (!m_view)
            m_view = new QWidget;
        return m_view;
    }
    void refreshEditorSession() override { calls.append(QStringLiteral("refreshEditorSession")); }
    QCoro::Task<void> cleanAllCookies() override {
        calls.append(QStringLiteral("cleanAllCookies"));
        co_return;
    }
    void openSettingsPage(const std::optional<QString> &section) override {
        calls.append(QStringLiteral("openSettingsPage ") + section.value_or(QString()));
    }
    void resizeEditorView(int width, int height) override { sizes.append(QSize(width, height)); }
    bool isPageReady() const override { return ready; }
    void setEditorDelegate(std::weak_ptr<Orthova::EditorDelegate> delegate) override { m_delegate = delegate; }
    void setWindow(QWidget *window) override { this->window = window; }

    // The page says READY.
    void reportReady() {
        ready = true;
        if (const std::shared_ptr<Orthova::EditorDelegate> delegate = m_delegate.lock())
            delegate->editorDidFinishLoading();
    }
    // The texts of the CHECK_TEXT messages, in order.
    QStringList checkTexts() const {
        QStringList texts;
        for (const Orthova::EditorScriptDefaultRequest &message : sent)
            if (message.command == Orthova::EditorScriptRequestCommand::CHECK_TEXT)
                texts.append(message.text.value_or(QStringLiteral("<none>")));
        return texts;
    }

    bool hasWebView = true;
    bool ready = false;
    int reloads = 0;
    QStringList calls;
    QList<QSize> sizes;
    QWidget *window = nullptr;
    std::vector<Orthova::EditorScriptDefaultRequest> sent;

private:
    std::unique_ptr<QWidget> m_webView = std::make_unique<QWidget>();
    QPointer<QWidget> m_view;
    std::weak_ptr<Orthova::EditorDelegate> m_delegate;
};

class RecordingLoginAlerts final : public Orthova::Alerts {
public:
    void showLoginRequired(Orthova::LoginRequiredReason reason) override { loginsRequired.push_back(reason); }
    void showLoginError() override {}
    void showCannotStartApplication(const QString &) override {}
    void showDictionaryWordNotSaved(const QString &) override {}
    std::vector<Orthova::LoginRequiredReason> loginsRequired;
};

class RecordingOnboarding final : public Orthova::OnboardingController {
public:
    void showOnboarding(Orthova::SetupStep step, std::optional<QString>) override { steps.push_back(step); }
    std::vector<Orthova::SetupStep> steps;
};

class RecordingKeyInput final : public Orthova::KeyInputManager {
public:
    QSet<qint64> ownPasteboardChangeCounts() const override { return {}; }
    void insertWithPasteboard(const QString &text, const QString &type) override { pasted.append({text, type}); }
    void insertWithKeyEvent(const QString &) override {}
    QCoro::Task<void> moveCursor(int64_t) override { co_return; }
    QCoro::Task<void> extendSelection(int64_t) override { co_return; }
    QCoro::Task<void> pressPageUp() override { co_return; }
    QList<std::pair<QString, QString>> pasted;
};

class EditorControllerDesktop : public testing::Test {
protected:
    EditorControllerDesktop() {
        account->setCredentials(QStringLiteral("token"), QStringLiteral("me@example.com"), 1);
        controller = std::make_shared<Orthova::DesktopEditorController>(
            [this] { return std::make_unique<FakeEditorContent>(); });
        content = &static_cast<FakeEditorContent &>(controller->content());
    }
    ~EditorControllerDesktop() override { Platform::Pasteboard::general().writeItems({}); }

    struct Host {
        Platform::AXUIElement application;
        Platform::AXUIElement field;
    };
    // A running application in front with a focused text field holding text.
    Host launchHost(pid_t pid, const QString &bundleIdentifier, const QString &text = {}) {
        Platform::SimulatedDesktop::ApplicationFacts facts;
        facts.pid = pid;
        facts.bundleIdentifier = bundleIdentifier;
        const Platform::AXUIElement application = desktop->launchApplication(facts);
        const Platform::AXUIElement window = desktop->addWindow(application, uint32_t(pid), QRectF(0, 0, 400, 300));
        desktop->activate(pid);
        const Platform::AXUIElement field = desktop->addElement(window, QStringLiteral("AXTextArea"));
        desktop->setText(field, text);
        desktop->focusElement(field);
        drain();
        return {application, field};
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
    // An open with its task run to its end.
    void openAndSettle(std::optional<QString> text, bool isHTML = false,
                       std::optional<QString> trackingEvent = std::nullopt) {
        controller->openEditor(std::move(text), isHTML, std::move(trackingEvent));
        advance(std::chrono::milliseconds(200));
    }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    Platform::ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    Platform::ScopedService<Platform::Workspace> installWorkspace{
        Platform::Workspace::slot(), std::make_shared<Platform::SimulatedWorkspace>(desktop)};
    std::shared_ptr<Platform::SimulatedKeyEventPoster> poster =
        std::make_shared<Platform::SimulatedKeyEventPoster>(desktop);
    Platform::ScopedService<Platform::KeyEventPoster> installPoster{Platform::KeyEventPoster::slot(), poster};
    std::shared_ptr<Platform::RecordingActivationPolicy> policy =
        std::make_shared<Platform::RecordingActivationPolicy>();
    Platform::ScopedService<Platform::ActivationPolicy> installPolicy{Platform::ActivationPolicy::slot(), policy};
    std::shared_ptr<MemoryAccountStore> account = std::make_shared<MemoryAccountStore>();
    Platform::ScopedService<Orthova::UserAccountStore> installAccount{Orthova::UserAccountStore::slot(), account};
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    Platform::ScopedService<Orthova::Tracker> installTracker{Orthova::Tracker::slot(), tracker};
    std::shared_ptr<RecordingLoginAlerts> alerts = std::make_shared<RecordingLoginAlerts>();
    Platform::ScopedService<Orthova::Alerts> installAlerts{Orthova::Alerts::slot(), alerts};
    std::shared_ptr<RecordingAlertRunner> alertRunner = std::make_shared<RecordingAlertRunner>();
    Platform::ScopedService<Platform::AlertRunner> installAlertRunner{Platform::AlertRunner::slot(), alertRunner};
    std::shared_ptr<RecordingOnboarding> onboarding = std::make_shared<RecordingOnboarding>();
    Platform::ScopedService<Orthova::OnboardingController> installOnboarding{Orthova::OnboardingController::slot(),
                                                                             onboarding};
    std::shared_ptr<RecordingKeyInput> keyInput = std::make_shared<RecordingKeyInput>();
    Platform::ScopedService<Orthova::KeyInputManager> installKeyInput{Orthova::KeyInputManager::slot(), keyInput};
    std::shared_ptr<Orthova::DesktopAXMonitor> monitor =
        std::make_shared<Orthova::DesktopAXMonitor>(Orthova::DesktopAXMonitor::Neighbours::installed());
    Platform::ScopedService<Orthova::AXMonitor> installMonitor{Orthova::AXMonitor::slot(), monitor};
    std::shared_ptr<Orthova::Checker> checker = Orthova::Checker::makeStandIn();
    Platform::ScopedService<Orthova::Checker> installChecker{Orthova::Checker::slot(), checker};
    LogCapture log;
    std::shared_ptr<Orthova::DesktopEditorController> controller;
    FakeEditorContent *content = nullptr;
};
