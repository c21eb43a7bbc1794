#include "Orthova_for_Desktop/Checker/DesktopChecker.h"

#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "ContentParser/ParserKind.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Checker/CheckTextFieldConfig.h"
#include "Orthova_for_Desktop/Checker/CheckerFocus.h"
#include "Orthova_for_Desktop/Checker/ProposalProcessor.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/CopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/Seams/CoreToolStatus.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Seams/ParaphraserClient.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/CalendarExtensions.h"
#include "Platform/LocalBackendAccess/LocalBackendAccess.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/MainActor.h"

#include <chrono>

namespace Orthova {

using namespace Platform;
using OVCore::TextFieldError;
using OVCore::TextFieldErrorCategory;

namespace {
const Logger &desktopCheckerLog() { return appLogger(u"Checker"); }

std::optional<QString> focusedAppID(const AXMonitor &monitor) {
    const std::optional<AXMonitor::Focus> focus = monitor.focus.value();
    return focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt;
}

std::optional<SupportedLanguageVariant> detectedVariant(const LanguageDetector::DetectionResult &result) {
    return result.value == LanguageDetector::DetectionResult::Case::variant ? result.variant : std::nullopt;
}

// The engine's rephrasings of the text, from the field the configuration names; nothing when
// the engine makes no field.
QCoro::Task<std::optional<OVCore::ParaphrasingProposalResult>> engineRephrasings(OVCore::TextFieldConfig config,
                                                                                 QString text,
                                                                                 Platform::CancellationToken token) {
    co_return co_await Platform::JSActor::shared()->run(
        [&]() -> QCoro::Task<std::optional<OVCore::ParaphrasingProposalResult>> {
            const std::shared_ptr<OVCore::TextField> field = co_await OVCoreTextFields::shared()->textField(config);
            if (!field)
                co_return std::nullopt;
            co_return co_await field->getRephrasings(text, true, token);
        });
}

// The mode of an engine label: its part before the first "-", else general.
ParaphrasingMode modeOfLabel(const QString &label) {
    return ParaphrasingMode::fromRawValue(label.section(QLatin1Char('-'), 0, 0)).value_or(ParaphrasingMode::general());
}
}  // namespace

DesktopChecker::DesktopChecker(Neighbours neighbours) : m_neighbours(std::move(neighbours)) {}

DesktopChecker::~DesktopChecker() = default;

void DesktopChecker::followDetection() {
    if (!isLanguageForced.value())
        language.set(detectedVariant(m_neighbours.detector->sourceLanguage.value()));
}

bool DesktopChecker::isCheckingEnabled() {
    const CheckingPauseState pause = checkingPauseState.value();
    if (pause.value == CheckingPauseState::Case::pausedUntil && pause.until <= calendarNow())
        checkingPauseState.set(CheckingPauseState::notPaused());
    if (checkingPauseState.value().value != CheckingPauseState::Case::notPaused)
        return false;
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (!focus)
        return false;
    const AppInfo &app = focus->app.appInfo;
    if (!AppGroupDefaults::shared()->enabledAppList().contains(app) || AppInfo::neverEnabled().contains(app))
        return false;
    return focus->supportsChecking;
}

ContentParser::AXContentParser *DesktopChecker::slackParser() {
    if (!m_slackParser)
        m_slackParser =
            ContentParser::makeParser(ContentParser::ParserKind::slack, ContentParser::defaultTextPartSeparators());
    return m_slackParser.get();
}

QList<QRectF> DesktopChecker::boundsForSentenceRange(const SentenceRange &sentence) {
    const QList<QRectF> bounds = ProposalProcessor::bounds(sentence.range, outcome().value().parsedTree.allTextParts(),
                                                           focusedAppID(*m_neighbours.monitor).value_or(QString()));
    if (bounds.isEmpty())
        desktopCheckerLog().error("❌🖍️ %s > no bounds for %{public}s", "boundsForSentenceRange(_:)",
                                  sentence.description());
    return bounds;
}

void DesktopChecker::start(const std::shared_ptr<CheckerTasks> &tasks) {
    m_tasks = tasks;
    m_neighbours.detector->sourceLanguage.subscribe(
        this, [this](const LanguageDetector::DetectionResult &) { followDetection(); }, Delivery::Queued);
    isLanguageForced.subscribe(
        this, [this](bool) { followDetection(); }, Delivery::Queued);
    const std::shared_ptr<AXMonitor> &monitor = m_neighbours.monitor;
    monitor->focus.subscribe(
        this,
        [this](const std::optional<AXMonitor::Focus> &focus) {
            const std::optional<AXMonitor::Focus> previous = std::exchange(m_focus, focus);
            handleFocusChanged(previous, focus);
        },
        Delivery::Queued);
    // Resumed by hand or at its end, a pause would otherwise leave the field without underlines
    // until its next focus or text change.
    checkingPauseState.subscribe(
        this,
        [this](const CheckingPauseState &state) {
            const bool paused = state.value != CheckingPauseState::Case::notPaused;
            if (std::exchange(m_paused, paused) && !paused)
                checkFocusedFieldAgain();
        },
        Delivery::Queued);
    // A field checked while the back end was starting went without grammar.
    LocalBackendAccess::shared()->warm.subscribe(
        this,
        [this](bool warm) {
            if (!std::exchange(m_backendWarm, warm) && warm && m_focus)
                checkFocusedFieldAgain();
        },
        Delivery::Queued);
    connect(monitor.get(), &AXMonitor::textChanged, this, &DesktopChecker::textEdited);
    connect(m_neighbours.pasteMonitor.get(), &CopyPasteActionMonitor::textEdited, this, &DesktopChecker::textEdited);
}

void DesktopChecker::textEdited() {
    m_textChanges.call([this] { startCheck(focusedAppID(*m_neighbours.monitor)); });
}

// In this turn: the check reads the host at once.
void DesktopChecker::startCheck(const std::optional<QString> &appID) {
    if (const std::shared_ptr<CheckerTasks> tasks = m_tasks.lock())
        startNowOnMainActor([tasks, appID] { return tasks->checkText(appID, true); });
}

void DesktopChecker::checkFocusedFieldAgain() {
    if (applyStoppingAction(focusAction(std::nullopt, m_focus, *this), m_focus, *this))
        return;
    startCheck(m_focus->app.appInfo.bundleID);
}

void DesktopChecker::handleFocusChanged(const std::optional<AXMonitor::Focus> &from,
                                        const std::optional<AXMonitor::Focus> &to) {
    m_uncheckedAppNotice.follow(to);
    const FocusAction action = focusAction(from, to, *this);
    if (applyStoppingAction(action, to, *this)) {
        // A check under way was for a field no longer in front: it must not publish its proposals.
        if (const std::shared_ptr<CheckerTasks> tasks = m_tasks.lock())
            tasks->cancelCheck();
        return;
    }
    const QString appID = to->app.appInfo.bundleID;
    if (action == FocusAction::reposition) {
        if (const std::shared_ptr<CheckerTasks> tasks = m_tasks.lock())
            startOnMainActor([tasks, appID] { return tasks->recalculateProposalPositions(appID); });
        return;
    }
    resetProposals();
    forgetAppliedProposals();
    if (!from || from->textFieldIdentifier != to->textFieldIdentifier)
        isLanguageForced.set(false);
    startCheck(appID);
}

std::optional<QString> DesktopChecker::getFullText(const QString &bundleID) {
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (!focus || !focus->element) {
        desktopCheckerLog().error("%s > no focus element", "getFullText(fromApp:)");
        return std::nullopt;
    }
    if (bundleID != QLatin1String("com.apple.mail"))
        return std::nullopt;
    const std::optional<AXUIElement> webArea =
        AccessibilityExtensions::closestAncestor(*focus->element, QStringLiteral("AXWebArea"));
    return webArea ? AccessibilityExtensions::textFromTextMarkers(*webArea) : QString();
}

QCoro::Task<QList<ParaphrasingProposal>> DesktopChecker::getParaphrasingProposals(SentenceRange sentence,
                                                                                  QString bundleID,
                                                                                  Platform::CancellationToken token) {
    Q_UNUSED(bundleID);
    const std::optional<QString> text = co_await this->text(sentence);
    if (!text)
        co_return {};
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (!focus || !focus->textFieldIdentifier)
        co_return {};
    const OVCore::TextFieldConfig config =
        checkTextFieldConfig(*focus->textFieldIdentifier, AppGroupDefaults::apiBaseURL(), *AppGroupDefaults::shared());

    std::optional<OVCore::ParaphrasingProposalResult> answer;
    try {
        answer = co_await engineRephrasings(config, *text, token);
    } catch (const TextFieldError &error) {
        if (error.category() == TextFieldErrorCategory::connectionError)
            desktopCheckerLog().error("🖍️ getParaphrasingProposals > connection errors: %@", error.description());
        else if (error.category() != TextFieldErrorCategory::cancelled)
            Tracker::shared()->reportAndLogError(error, QStringLiteral("getParaphrasingProposals"));
        co_return {};
    } catch (const std::exception &error) {
        Tracker::shared()->reportAndLogError(error, QStringLiteral("getParaphrasingProposals"));
        co_return {};
    }
    if (!answer || token.isCancelled())
        co_return {};

    const QUuid submissionId = QUuid::createUuid();
    QList<ParaphrasingProposal> proposals;
    for (const OVCore::ParaphrasingProposalObject &rephrasing : answer->rephrases)
        proposals.append(ParaphrasingProposal{.id = rephrasing.uuid,
                                              .mode = modeOfLabel(rephrasing.label),
                                              .proposal = rephrasing.text,
                                              .text = *text,
                                              .submissionId = submissionId});
    co_return proposals;
}

QCoro::Task<ParaphrasingProposal> DesktopChecker::getParaphrasingProposal(QString text,
                                                                          SupportedLanguageVariant language,
                                                                          ParaphrasingMode mode, QString activeApp,
                                                                          std::optional<QUuid> submissionID) {
    Q_UNUSED(activeApp);
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    if (!focus || !focus->textFieldIdentifier) {
        desktopCheckerLog().error("❌🖍️ %s > no instance ID for focus element > set status Done",
                                  "getParaphrasingProposal(text:language:mode:activeApp:submissionID:)");
        throw CoreToolsError::undefinedFocusElement(QStringLiteral("no instance ID for focus element"));
    }
    const bool isPremium = AppGroupDefaults::shared()->defaults().boolForKey(PreferenceKey::hasPremiumSubscription);
    std::optional<QString> answer;
    try {
        answer = co_await ParaphraserClient::shared()->paraphrase(text, mode, language, isPremium, {});
    } catch (const std::exception &) {
        desktopCheckerLog().error("❌🖍️ Failed to get paraphrasing proposals\n\t- text: %{private}s", text);
        throw;
    }
    if (!answer || answer->isEmpty())
        throw CoreToolsError::of(CoreToolsError::Kind::emptyResult);
    co_return ParaphrasingProposal{.id = QUuid::createUuid(),
                                   .mode = std::move(mode),
                                   .proposal = *answer,
                                   .text = std::move(text),
                                   .submissionId = submissionID};
}

}  // namespace Orthova

#include "moc_DesktopChecker.cpp"
