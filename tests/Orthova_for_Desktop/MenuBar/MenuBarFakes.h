#pragma once

// The neighbours of the menu-bar item for its tests: each records what was asked of it.

#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MenuBarHintController.h"

class CountingAXMonitor final : public Orthova::AXMonitor {
public:
    void updateFocus(const std::optional<Platform::AXUIElement> &, const std::optional<QString> &,
                     const std::optional<Platform::RunningApplication> &) override {}
    void resetFocusElement() override {}
    void triggerFocusChangeNotification() override { ++focusTriggers; }
    QCoro::Task<void> updateActiveAppWhenFocusAvailable() override {
        ++activeAppReads;
        co_return;
    }
    void handleClick() override {}
    void handleDragEnd() override {}

    // The focus in the given application.
    void focusOn(const QString &bundleID) {
        focus.set(Focus{.app = {Orthova::AppInfo{bundleID}, Platform::RunningApplication::empty()},
                        .id = std::nullopt,
                        .textFieldIdentifier = std::nullopt,
                        .element = std::nullopt,
                        .supportsChecking = true,
                        .role = std::nullopt,
                        .documentTitle = std::nullopt,
                        .documentElement = std::nullopt});
    }

    int focusTriggers = 0;
    int activeAppReads = 0;
};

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

class CountingHints final : public Orthova::MenuBarHintController {
public:
    void showHintIfNeeded(const QString &) override {}
    void hideHint() override { ++hides; }

    int hides = 0;
};

// A checker that checks nothing; tests set its status and pause by hand.
class QuietChecker final : public Orthova::Checker {
public:
    bool isCheckingEnabled() override { return true; }
    ContentParser::AXContentParser *slackParser() override { return nullptr; }
    QList<QRectF> boundsForSentenceRange(const Orthova::SentenceRange &) override { return {}; }
};
