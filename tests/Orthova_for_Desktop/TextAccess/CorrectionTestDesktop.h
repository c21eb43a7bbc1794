#pragma once

// For the corrections applier and the selection mapping: the writers' desktop plus recording
// stand-ins for the neighbours they call (focus, checker, checks, card, engine, alerts, match
// navigation, crash reports) and a settings suite of the test run. The helper takes them as
// its neighbours (helperNeighbours); the slots hold them too, for the objects that still
// look them up.

#include "../SettableAXMonitor.h"
#include "TextAccessDesktop.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/TextAccess/TextReplacer.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <mutex>

// Records each call in one list, in order: "check <app>", "clear", "scroll <id>", "page up" ….
struct CallLog {
    QStringList calls;
};

class RecordingCheckerTasks : public Orthova::CheckerTasks {
public:
    explicit RecordingCheckerTasks(CallLog &log) : m_log(log) {}
    QCoro::Task<void> checkText(std::optional<QString> activeAppID, bool sendToServer,
                                std::function<void()> completion) override {
        m_log.calls.append(
            QStringLiteral("check %1%2").arg(activeAppID.value_or("none"), sendToServer ? "" : " local"));
        if (completion)
            completion();
        co_return;
    }
    // Logged as the check it asks for; the matches written are kept in written.
    QCoro::Task<void> checkAfterWrite(QString activeAppID, QList<OVCore::TextError> writtenMatches) override {
        written = std::move(writtenMatches);
        co_await checkText(std::move(activeAppID), true, {});
    }
    void cancelCheck() override {}
    QCoro::Task<void> recalculateProposalPositions(std::optional<QString>) override { co_return; }

    QList<OVCore::TextError> written;

private:
    CallLog &m_log;
};

class RecordingCardState : public Orthova::ProposalCardState {
public:
    explicit RecordingCardState(CallLog &log) : m_log(log) {}
    void refreshActiveProposal() override {}
    void clearActiveProposal() override { m_log.calls.append(QStringLiteral("clear")); }
    bool isCardHovered() const override { return false; }
    bool showsCorrection(const Orthova::CorrectionProposal &) const override { return false; }

private:
    CallLog &m_log;
};

class RecordingNavigation : public Orthova::MatchNavigationHelper {
public:
    explicit RecordingNavigation(CallLog &log) : m_log(log) {}
    QCoro::Task<void> scrollToParsedTextLocation(std::int64_t, std::int64_t, std::optional<ContentParser::TextPart>,
                                                 bool) override {
        co_return;
    }
    QCoro::Task<void> scrollToMatch(OVCore::TextError match, bool evenIfVisible) override {
        m_log.calls.append(QStringLiteral("scroll %1%2").arg(match.id, evenIfVisible ? " always" : ""));
        co_return;
    }

private:
    CallLog &m_log;
};

class RecordingAlerts : public Orthova::Alerts {
public:
    void showLoginRequired(Orthova::LoginRequiredReason reason) override { reasons.append(reason); }
    void showLoginError() override {}
    void showCannotStartApplication(const QString &) override {}
    void showDictionaryWordNotSaved(const QString &) override {}
    QList<Orthova::LoginRequiredReason> reasons;
};

// The engine's registry: records ignore, dictionary and language calls from the JavaScript thread.
class RecordingTextFields : public Orthova::OVCoreTextFields {
public:
    std::shared_ptr<OVCore::OVCoreEnvironment> environment() override { return nullptr; }
    const TextFieldCollection &textFields() override { return m_fields; }
    QCoro::Task<std::shared_ptr<OVCore::TextField>> textField(OVCore::TextFieldConfig) override {
        co_return std::shared_ptr<OVCore::TextField>();
    }
    void changeLanguage(const QString &code, const QString &instanceID) override {
        record(QStringLiteral("language %1 %2").arg(code, instanceID));
    }
    QCoro::Task<void> resetTextFields() override { co_return; }
    void ignoreRule(const QString &ruleID, const QString &phrase, const QString &instanceID) override {
        record(QStringLiteral("ignore %1 %2 %3").arg(ruleID, phrase, instanceID));
    }
    void addToDictionary(const QString &word, const QString &instanceID) override {
        record(QStringLiteral("add %1 %2").arg(word, instanceID));
    }
    QStringList calls() const {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    void record(const QString &call) {
        std::lock_guard lock(m_mutex);
        m_calls.append(call);
    }
    mutable std::mutex m_mutex;
    QStringList m_calls;
    TextFieldCollection m_fields{10};
};

// A writer that records what it is asked, optionally takes time, and answers as told.
class RecordingWriter : public Orthova::TextReplacer {
public:
    struct Call {
        QString expected;
        Platform::TextRange range;
        QString replacement;
        Platform::AXUIElement element;
        QString app;
        bool validateSelection;
        std::optional<QString> proposalID;
        std::chrono::steady_clock::time_point at;
    };

    QCoro::Task<Orthova::ReplacementResult> replace(QString text, Platform::TextRange range, QString replacement,
                                                    Platform::AXUIElement element, QString app, bool validateSelection,
                                                    std::optional<Orthova::CorrectionProposal> proposal) override {
        calls.push_back({text, range, replacement, element, app, validateSelection,
                         proposal ? std::optional(proposal->id()) : std::nullopt,
                         Platform::TaskClock::shared()->now()});
        co_return co_await answer();
    }
    QCoro::Task<Orthova::ReplacementResult> replace(Orthova::CorrectionProposal proposal, QString replacement,
                                                    Platform::AXUIElement element, QString app,
                                                    bool validateSelection) override {
        calls.push_back(
            {proposal.text, Platform::TextRange{proposal.absoluteElementLocation, proposal.totalElementLength},
             replacement, element, app, validateSelection, proposal.id(), Platform::TaskClock::shared()->now()});
        co_return co_await answer();
    }

    std::vector<Call> calls;
    // How long a write takes.
    std::chrono::nanoseconds duration{0};
    // Failures by proposal id (or "" for writes without proposal).
    QHash<QString, Orthova::ReplacerError> failures;

private:
    QCoro::Task<Orthova::ReplacementResult> answer() {
        const QString id = calls.back().proposalID.value_or(QString());
        if (duration.count() > 0)
            co_await Platform::sleepFor(duration);
        if (failures.contains(id))
            co_return Orthova::ReplacementResult{failures.value(id)};
        co_return Orthova::ReplacementResult{};
    }
};

class CorrectionTestDesktop : public TextAccessDesktop {
protected:
    CorrectionTestDesktop() {
        Orthova::AppGroupDefaults::shared()->defaults().removeObject(Orthova::PreferenceKey::appliedSuggestions);
    }
    ~CorrectionTestDesktop() override {
        Orthova::AppGroupDefaults::shared()->defaults().removeObject(Orthova::PreferenceKey::appliedSuggestions);
    }

    // Puts the element of the application in front into the focus.
    void focusOn(const QString &bundleID, const std::optional<Platform::AXUIElement> &element, pid_t pid = 700) {
        const auto running = desktop->runningApplication(pid);
        const Orthova::AXMonitor::Focus focus{
            .app = {Orthova::AppInfo{bundleID}, running.value_or(Platform::RunningApplication::empty())},
            .id = {},
            .textFieldIdentifier = {},
            .element = element,
            .supportsChecking = true,
            .role = {},
            .documentTitle = {},
            .documentElement = {},
            .isTable = false,
            .hasActivePlugin = false};
        monitor->focus.set(focus);
    }
    // The fakes below as the helper's neighbours, writing with the two writers.
    Orthova::CorrectionHelper::Neighbours helperNeighbours(
        std::shared_ptr<Orthova::TextReplacer> electronTextReplacer,
        std::shared_ptr<Orthova::TextReplacer> axTextReplacer,
        std::shared_ptr<Orthova::ProposalCardController> card = Orthova::ProposalCardController::makeStandIn()) {
        return {.electronTextReplacer = std::move(electronTextReplacer),
                .axTextReplacer = std::move(axTextReplacer),
                .monitor = monitor,
                .checker = checker,
                .tasks = tasks,
                .cardState = cardState,
                .card = std::move(card),
                .keys = keys,
                .navigation = navigation,
                .textFields = textFields,
                .account = account,
                .alerts = alerts};
    }
    static qint64 appliedSuggestions() { return Orthova::AppGroupDefaults::shared()->appliedSuggestions(); }

    CallLog calls;
    std::shared_ptr<SettableAXMonitor> monitor = std::make_shared<SettableAXMonitor>();
    Platform::ScopedService<Orthova::AXMonitor> installMonitor{Orthova::AXMonitor::slot(), monitor};
    std::shared_ptr<Orthova::Checker> checker = Orthova::Checker::makeStandIn();
    Platform::ScopedService<Orthova::Checker> installChecker{Orthova::Checker::slot(), checker};
    std::shared_ptr<RecordingCheckerTasks> tasks = std::make_shared<RecordingCheckerTasks>(calls);
    Platform::ScopedService<Orthova::CheckerTasks> installTasks{Orthova::CheckerTasks::slot(), tasks};
    std::shared_ptr<RecordingCardState> cardState = std::make_shared<RecordingCardState>(calls);
    Platform::ScopedService<Orthova::ProposalCardState> installCard{Orthova::ProposalCardState::slot(), cardState};
    std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>(calls);
    Platform::ScopedService<Orthova::MatchNavigationHelper> installNavigation{Orthova::MatchNavigationHelper::slot(),
                                                                              navigation};
    std::shared_ptr<Orthova::AccountController> account = Orthova::AccountController::makeStandIn();
    std::shared_ptr<RecordingAlerts> alerts = std::make_shared<RecordingAlerts>();
    Platform::ScopedService<Orthova::Alerts> installAlerts{Orthova::Alerts::slot(), alerts};
    std::shared_ptr<RecordingTextFields> textFields = std::make_shared<RecordingTextFields>();
    Platform::ScopedService<Orthova::OVCoreTextFields> installTextFields{Orthova::OVCoreTextFields::slot(), textFields};
    std::shared_ptr<Orthova::InMemoryCrashReporter> reporter = std::make_shared<Orthova::InMemoryCrashReporter>();
    Platform::ScopedService<Orthova::CrashReporter> installReporter{Orthova::CrashReporter::slot(), reporter};
};
