#pragma once

// The sidebar controller's tests: the sidebar desktop plus an account that counts its checks,
// a menu-bar popover that counts its closes, recorded settings, an enabled writer and a clean
// frame key.

#include "EditorAssistantTestDesktop.h"

#include "Orthova_for_Desktop/EditorAssistant/DesktopEditorAssistantController.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantWindow.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"

// Signed in or out as the test says; answers every account check at once, as a free plan.
class CountingAccountController final : public Orthova::AccountController {
public:
    QCoro::Task<Orthova::AccountCheckResult> checkAccountStatus() override {
        ++checks;
        co_return Orthova::AccountCheckResult::free;
    }
    QCoro::Task<bool> handleLoginTokenDeepLink(QUrl) override { co_return false; }
    void logout() override {}
    void setSessionCredentials(const QString &, const QString &, qint64) override {}
    void refreshPublishedState() override {}
    int checks = 0;
};

class CountingMenuBar final : public Orthova::MenuBarExtraController {
public:
    class CountingPopover final : public Popover {
    public:
        bool isShown() const override { return true; }
        void close() override { ++closes; }
        int closes = 0;
    };
    void setup() override {}
    Popover &popover() override { return shownPopover; }
    CountingPopover shownPopover;
};

class RecordingSidebarSettings final : public Orthova::SettingsController {
public:
    QCoro::Task<void> showSettings(Orthova::SettingsTab tab) override {
        tabs.append(tab);
        co_return;
    }
    QList<Orthova::SettingsTab> tabs;
};

class SidebarControllerDesktop : public EditorAssistantTestDesktop {
protected:
    static inline const QString sidebarWriter = QStringLiteral("org.example.Writer");
    static inline const QString sidebarDisabled = QStringLiteral("org.example.Disabled");

    SidebarControllerDesktop() {
        Orthova::standardUserDefaults().removeObject(Orthova::DesktopEditorAssistantController::frameKey);
        Orthova::AppGroupDefaults::shared()->setEnabledAppList(
            QList<Orthova::AppInfo>{Orthova::AppInfo{sidebarWriter}, *Orthova::AppInfo::neverEnabled().cbegin()});
        Orthova::AppGroupDefaults::shared()->defaults().setObject(Orthova::PreferenceKey::hasPremiumSubscription,
                                                                  false);
        account->isLoggedIn.set(true);
    }
    // The controller's neighbours: the fakes this desktop installs.
    Orthova::DesktopEditorAssistantController::Neighbours neighbours() const {
        return {.monitor = monitor,
                .account = account,
                .alerts = alerts,
                .cardState = cardState,
                .menuBar = menuBar,
                .checker = checker,
                .card = cardController,
                .navigation = navigation};
    }
    ~SidebarControllerDesktop() override {
        Orthova::standardUserDefaults().removeObject(Orthova::DesktopEditorAssistantController::frameKey);
        Orthova::AppGroupDefaults::shared()->defaults().removeObject(Orthova::PreferenceKey::hasPremiumSubscription);
    }

    std::shared_ptr<CountingAccountController> account = std::make_shared<CountingAccountController>();
    Platform::ScopedService<Orthova::AccountController> installAccount{Orthova::AccountController::slot(), account};
    std::shared_ptr<RecordingSidebarSettings> settings = std::make_shared<RecordingSidebarSettings>();
    Platform::ScopedService<Orthova::SettingsController> installSettings{Orthova::SettingsController::slot(), settings};
    std::shared_ptr<CountingMenuBar> menuBar = std::make_shared<CountingMenuBar>();
    Platform::ScopedService<Orthova::MenuBarExtraController> installMenuBar{Orthova::MenuBarExtraController::slot(),
                                                                            menuBar};
};
