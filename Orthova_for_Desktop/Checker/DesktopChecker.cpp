#include "Orthova_for_Desktop/Checker/DesktopChecker.h"

#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "ContentParser/ParserKind.h"
#include "Orthova_for_Desktop/Checker/CheckerFocus.h"
#include "Orthova_for_Desktop/Checker/ProposalProcessor.h"
#include "Orthova_for_Desktop/Services/AXMonitor.h"
#include "Orthova_for_Desktop/Services/CheckerTasks.h"
#include "Orthova_for_Desktop/Services/CopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Settings/AppInfo.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/CalendarExtensions.h"
#include "Platform/Tasks/MainActor.h"

#include <chrono>

namespace Orthova {

using namespace Platform;

namespace {

const Logger &desktopCheckerLog() { return appLogger(u"Checker"); }

std::optional<QString> focusedAppID(const AXMonitor &monitor) {
    const std::optional<AXMonitor::Focus> focus = monitor.focus.value();
    return focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt;
}

std::optional<SupportedLanguageVariant> detectedVariant(const LanguageDetector::DetectionResult &result) {
    return result.value == LanguageDetector::DetectionResult::Case::variant ? result.variant : std::nullopt;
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

}  // namespace Orthova

#include "moc_DesktopChecker.cpp"
