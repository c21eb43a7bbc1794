#include "Orthova_for_Desktop/Checker/DesktopChecker.h"

#include "ContentParser/ParserKind.h"
#include "Orthova_for_Desktop/Services/AXMonitor.h"
#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Settings/AppInfo.h"
#include "Platform/Tasks/TaskClock.h"

#include <chrono>

namespace Orthova {

using namespace Platform;

namespace {

QDateTime wallNow() {
    const auto sinceEpoch = TaskClock::shared()->wallNow().time_since_epoch();
    return QDateTime::fromMSecsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count(),
                                          Qt::UTC);
}

std::optional<SupportedLanguageVariant> detectedVariant(const LanguageDetector::DetectionResult &result) {
    return result.value == LanguageDetector::DetectionResult::Case::variant ? result.variant : std::nullopt;
}

}  // namespace

DesktopChecker::DesktopChecker() : m_detector(LanguageDetector::shared()) {
    m_detector->sourceLanguage.subscribe(
        this, [this](const LanguageDetector::DetectionResult &) { followDetection(); }, Delivery::Queued);
    isLanguageForced.subscribe(
        this, [this](bool) { followDetection(); }, Delivery::Queued);
}

DesktopChecker::~DesktopChecker() = default;

void DesktopChecker::followDetection() {
    if (!isLanguageForced.value())
        language.set(detectedVariant(m_detector->sourceLanguage.value()));
}

bool DesktopChecker::isCheckingEnabled() {
    const CheckingPauseState pause = checkingPauseState.value();
    if (pause.value == CheckingPauseState::Case::pausedUntil && pause.until <= wallNow())
        checkingPauseState.set(CheckingPauseState::notPaused());
    if (checkingPauseState.value().value != CheckingPauseState::Case::notPaused)
        return false;
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    if (!focus)
        return false;
    const AppInfo &app = focus->app.appInfo;
    if (!AppGroupDefaults::shared().enabledAppList().contains(app) || AppInfo::neverEnabled().contains(app))
        return false;
    return focus->supportsChecking;
}

ContentParser::AXContentParser *DesktopChecker::slackParser() {
    if (!m_slackParser)
        m_slackParser =
            ContentParser::makeParser(ContentParser::ParserKind::slack, ContentParser::defaultTextPartSeparators());
    return m_slackParser.get();
}

QList<QRectF> DesktopChecker::boundsForSentenceRange(const SentenceRange &) { return {}; }

}  // namespace Orthova
