#pragma once

// The popover's neighbours for its tests: each records what was asked of it, and the editor,
// the popover and the close action write into one shared log so their order shows.

#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/OnboardingController.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"

#include <QStringList>

#include <memory>
#include <vector>

using CallLog = std::shared_ptr<QStringList>;

class RecordingSettingsController final : public Orthova::SettingsController {
public:
    QCoro::Task<void> showSettings(Orthova::SettingsTab tab) override {
        tabs.push_back(tab);
        co_return;
    }
    std::vector<Orthova::SettingsTab> tabs;
};

class RecordingOnboarding final : public Orthova::OnboardingController {
public:
    void showOnboarding(Orthova::SetupStep step, std::optional<QString>) override { steps.push_back(step); }
    std::vector<Orthova::SetupStep> steps;
};

class FakeUpdateController final : public Orthova::UpdateController {
public:
    QCoro::Task<bool> checkForUpdatesAndInstallImmediately() override { co_return false; }
    void checkIfReadyToInstallAndRestart() override {}
    bool shouldShowUpdateBanner() const override { return showsBanner; }
    void checkForUpdatesAndWaitForDownload() override { ++userChecks; }

    bool showsBanner = false;
    int userChecks = 0;
};

class FixedShortcuts final : public Orthova::KeyboardShortcuts {
public:
    void onKeyUp(const Orthova::ShortcutName &, std::function<void()>) override {}
    std::optional<QString> shortcutDescription(const Orthova::ShortcutName &) const override { return description; }
    std::optional<QString> description;
};

class RecordingEditorController final : public Orthova::EditorController {
public:
    explicit RecordingEditorController(CallLog log) : m_log(std::move(log)) {}

    QWidget *editorWindow() const override { return nullptr; }
    Orthova::EditorViewController &editorViewController() override { return m_viewController; }
    void executeEditorShortcut(Orthova::TrackerContext context) override {
        m_log->append(QStringLiteral("executeEditorShortcut ") + context.rawValue());
    }
    void openEditor(std::optional<QString> text, bool isHTML, std::optional<QString> trackingEvent) override {
        m_log->append(QStringLiteral("openEditor '%1' html=%2 event=%3")
                          .arg(text.value_or(QStringLiteral("none")),
                               isHTML ? QStringLiteral("yes") : QStringLiteral("no"),
                               trackingEvent.value_or(QStringLiteral("none"))));
    }
    void handleOpenFileURL(const QUrl &) override {}
    QCoro::Task<void> openWithClipboardContent() override { co_return; }
    QCoro::Task<void> openFileWithPanel() override { co_return; }
    QCoro::Task<void> resetEditorSession() override { co_return; }

private:
    class NoViewController final : public Orthova::EditorViewController {
    public:
        QWidget *webView() const override { return nullptr; }
        void sendMessage(const Orthova::EditorScriptDefaultRequest &) override {}
        void reloadEditor() override {}
    };

    CallLog m_log;
    NoViewController m_viewController;
};

// A popover that is open or closed as the test says, and logs each close.
class FakePopoverController final : public Orthova::MenuBarExtraController {
public:
    explicit FakePopoverController(CallLog log) : m_popover(std::move(log)) {}

    void setup() override {}
    Popover &popover() override { return m_popover; }
    void setShown(bool shown) { m_popover.shown = shown; }

private:
    class LoggingPopover final : public Popover {
    public:
        explicit LoggingPopover(CallLog log) : m_log(std::move(log)) {}
        bool isShown() const override { return shown; }
        void close() override {
            shown = false;
            m_log->append(QStringLiteral("close"));
        }
        bool shown = false;

    private:
        CallLog m_log;
    };

    LoggingPopover m_popover;
};
