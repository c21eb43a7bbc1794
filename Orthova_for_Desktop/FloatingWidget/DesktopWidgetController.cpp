#include "Orthova_for_Desktop/FloatingWidget/DesktopWidgetController.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/AXMonitoring/AXUIElementFocusRules.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnappingController.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetWindow.h"
#include "Orthova_for_Desktop/Seams/MailSmartReplyController.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/Screens/ScreenSource.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "Platform/WindowList/ScreenRectangles.h"

#include <QCoreApplication>

namespace Orthova {

namespace {
constexpr std::int64_t paraphrasingSentenceTolerance = 4;

const Platform::Logger &widgetControllerLog() { return appLogger(u"WidgetController"); }

bool paraphrasingPreconditionsHold(const SentenceRangeList &sentences, const Checker::Status &status,
                                   const std::optional<SupportedLanguageVariant> &language) {
    using Case = Checker::Status::Case;
    return !sentences.isEmpty() && language &&
           (status.value == Case::proposals || status.value == Case::sentenceSplittingDone ||
            status.value == Case::done);
}

// Runs work on the next turn of the main loop, unless the controller is gone by then.
void queueOnController(QObject *controller, std::function<void()> work) {
    Platform::queueOn(controller, std::move(work));
}
}  // namespace

DesktopWidgetController::DesktopWidgetController(Neighbours neighbours)
    : m_neighbours(std::move(neighbours)),
      m_state(WidgetState::shared()),
      m_geometry(WidgetGeometryState::shared()),
      m_snapping(std::make_unique<WidgetSnappingController>(m_state, m_geometry, AppGroupDefaults::shared())),
      m_window(std::make_unique<WidgetWindow>(m_state, m_geometry, *m_snapping, m_neighbours.mailSmartReply)) {}

DesktopWidgetController::~DesktopWidgetController() {
    // The program's slot lets go of the controller at exit, after the application object: windows
    // can no longer be destroyed then, and the process is ending anyway.
    if (!QCoreApplication::instance()) {
        static_cast<void>(m_window.release());
        static_cast<void>(m_snapping.release());
    }
}

void DesktopWidgetController::start() {
    observeVisibility();
    observePositionTriggers();
    m_geometry->widgetFrame.subscribe(this, [this](const QRectF &frame) { m_snapping->updateSnapTarget(frame); });
    m_geometry->widgetSnapFrame.subscribe(this, [this](const QRectF &frame) { applySnapFrame(frame); });
    m_geometry->editorFrame.subscribe(this, [this](const QRectF &frame) { m_snapping->placeWidget(frame); });
    setIfDifferent(m_state->showDebugBounds, false);
    m_neighbours.monitor->focus.subscribe(this, [this](const std::optional<AXMonitor::Focus> &focus) {
        if (m_lastFocus && *m_lastFocus == focus)
            return;
        m_lastFocus = focus;
        queueOnController(this, [this, focus] { focusDidChange(focus); });
    });
    const std::shared_ptr<Checker> &checker = m_neighbours.checker;
    checker->sentenceRanges().subscribe(this, [this](const SentenceRangeList &) { updateParaphrasingAvailability(); });
    checker->status.subscribe(this, [this](const Checker::Status &) { updateParaphrasingAvailability(); });
    checker->language.subscribe(
        this, [this](const std::optional<SupportedLanguageVariant> &) { updateParaphrasingAvailability(); });
}

void DesktopWidgetController::observeVisibility() {
    const std::shared_ptr<AXMonitor> &monitor = m_neighbours.monitor;
    monitor->focus.subscribe(this, [this](const auto &) { scheduleVisibilityEvaluation(); });
    monitor->isIgnoredAppFocused.subscribe(this, [this](bool) { scheduleVisibilityEvaluation(); });
    monitor->axPermissions.subscribe(this, [this](bool) { scheduleVisibilityEvaluation(); });
    m_neighbours.userEvents->isDraggingWindow.subscribe(this, [this](bool) { scheduleVisibilityEvaluation(); });
    // The preference: its value now, then each change.
    scheduleVisibilityEvaluation();
    connect(&AppGroupDefaults::shared()->defaults(), &Platform::UserDefaults::valueChanged, this,
            [this](const QString &key) {
                if (key == PreferenceKey::showFloatingWidget)
                    scheduleVisibilityEvaluation();
            });
    m_neighbours.checker->checkingPauseState.subscribe(
        this, [this](const CheckingPauseState &) { scheduleVisibilityEvaluation(); });
}

void DesktopWidgetController::observePositionTriggers() {
    const std::shared_ptr<AXMonitor> &monitor = m_neighbours.monitor;
    const std::shared_ptr<UserEventHandler> &events = m_neighbours.userEvents;
    monitor->focus.subscribe(this, [this](const auto &) { schedulePositionUpdate(); });
    events->isDraggingWindow.subscribe(this, [this](bool) { schedulePositionUpdate(); });
    events->isScrolling.subscribe(this, [this](bool) { schedulePositionUpdate(); });
    connect(monitor.get(), &AXMonitor::windowMoved, this, [this] { schedulePositionUpdate(); });
    connect(monitor.get(), &AXMonitor::editorSizeChanged, this, [this] { schedulePositionUpdate(); });
    m_neighbours.mailSmartReply->featureAvailability.subscribe(
        this, [this](MailSmartReplyController::FeatureAvailability) { schedulePositionUpdate(); });
}

void DesktopWidgetController::scheduleVisibilityEvaluation() {
    // Two turns of the main loop, so that what the trigger's sender sets next is seen too.
    queueOnController(this, [this] { queueOnController(this, [this] { evaluateVisibility(); }); });
}

void DesktopWidgetController::schedulePositionUpdate() {
    queueOnController(this, [this] {
        if (shouldUpdatePosition())
            updatePositionForFocus();
    });
}

void DesktopWidgetController::evaluateVisibility() {
    ++m_visibilityEvaluations;
    const bool visible = shouldShowWidget(currentVisibilityFacts());
    if (m_lastVisibility == visible)
        return;
    m_lastVisibility = visible;
    setWidgetVisible(visible);
}

WidgetVisibilityFacts DesktopWidgetController::currentVisibilityFacts() const {
    const std::shared_ptr<AXMonitor> &monitor = m_neighbours.monitor;
    const std::shared_ptr<AppGroupDefaults> defaults = AppGroupDefaults::shared();
    WidgetVisibilityFacts facts;
    facts.focus = monitor->focus.value();
    // Only read with a focus: reading an absent list stores the default one.
    facts.showFloatingWidget = defaults->showFloatingWidget();
    facts.checkingPauseState = m_neighbours.checker->checkingPauseState.value();
    facts.isIgnoredAppFocused = monitor->isIgnoredAppFocused.value();
    facts.isDraggingWindow = m_neighbours.userEvents->isDraggingWindow.value();
    facts.axPermissions = monitor->axPermissions.value();
    if (facts.focus)
        facts.enabledApps = defaults->enabledAppList();
    return facts;
}

bool DesktopWidgetController::shouldShowWidget(const WidgetVisibilityFacts &facts) {
    if (!facts.focus || !facts.focus->supportsChecking || facts.focus->hasActivePlugin)
        return false;
    const AppInfo &app = facts.focus->app.appInfo;
    return facts.enabledApps.contains(app) && !AppInfo::neverEnabled().contains(app) && facts.showFloatingWidget &&
           facts.checkingPauseState.value == CheckingPauseState::Case::notPaused && !facts.isIgnoredAppFocused &&
           !facts.isDraggingWindow && facts.axPermissions;
}

void DesktopWidgetController::setWidgetVisible(bool visible) {
    if (visible) {
        m_window->orderFront();
        return;
    }
    m_snapping->hideSnappingPoints();
    m_window->hide();
}

bool DesktopWidgetController::shouldUpdatePosition() const {
    const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value();
    return focus && focus->supportsChecking && !focus->hasActivePlugin &&
           !m_neighbours.userEvents->isDraggingWindow.value();
}

void DesktopWidgetController::updatePositionForFocus() {
    if (const std::optional<AXMonitor::Focus> focus = m_neighbours.monitor->focus.value())
        updateWidgetPosition(*focus, m_geometry->editorFrame.value());
}

void DesktopWidgetController::updateWidgetPosition(const AXMonitor::Focus &focus, const QRectF &) {
    if (!focus.element)
        return;
    const std::optional<Platform::AXUIElement> container = visibleContainer(*focus.element, focus.app.appInfo.bundleID);
    if (!container)
        return;
    const std::optional<QRectF> frame = AccessibilityExtensions::frame(*container);
    if (!frame)
        return;
    const QRectF editorFrame = Platform::flippedForPrimaryScreen(*frame);
    const QPointF topCentre(editorFrame.center().x(), editorFrame.y() + editorFrame.height());
    for (const Platform::ScreenDescription &screen : Platform::ScreenSource::shared()->screens()) {
        const QRectF screenFrame = Platform::globalRectFromQt(QRectF(screen.geometry));
        if (!screenFrame.contains(topCentre))
            continue;
        setIfDifferent(m_geometry->screenFrame, screenFrame);
        m_snapping->showSnappingWindow(editorFrame);
        return;
    }
    widgetControllerLog().error("🛸 %s > could not find screen for focus element",
                                "updateWidgetPosition(focus:editorFrame:)");
}

void DesktopWidgetController::applySnapFrame(const QRectF &frame) {
    if (frame == QRectF())
        return;
    m_window->setFrame(frame, m_state->animateSnapping.value());
    m_geometry->widgetSnapFrame.set(QRectF());
}

void DesktopWidgetController::focusDidChange(const std::optional<AXMonitor::Focus> &focus) {
    setIfDifferent(m_state->focusedAppBundleID, focus ? focus->app.appInfo.bundleID : QString());
    if (focus)
        m_snapping->placeWidget(m_geometry->editorFrame.value());
}

bool DesktopWidgetController::isParaphrasingAvailable(const SentenceRangeList &sentences, const Checker::Status &status,
                                                      const std::optional<SupportedLanguageVariant> &language,
                                                      const std::optional<Platform::TextRange> &selection) {
    return paraphrasingPreconditionsHold(sentences, status, language) && selection &&
           !sentenceRanges(*selection, sentences, paraphrasingSentenceTolerance).isEmpty();
}

void DesktopWidgetController::updateParaphrasingAvailability() {
    const std::shared_ptr<Checker> &checker = m_neighbours.checker;
    const SentenceRangeList sentences = checker->sentenceRanges().value();
    const Checker::Status status = checker->status.value();
    const std::optional<SupportedLanguageVariant> language = checker->language.value();
    bool available = false;
    // The host is only asked for the selection when the rest allows paraphrasing.
    if (paraphrasingPreconditionsHold(sentences, status, language)) {
        std::optional<Platform::TextRange> selection;
        if (const auto parsed = UserSelectionHelper::calculateCurrentParsedSelection())
            selection = parsed->range;
        available = isParaphrasingAvailable(sentences, status, language, selection);
    }
    setIfDifferent(m_state->isParaphrasingAvailable, available);
}

}  // namespace Orthova

#include "moc_DesktopWidgetController.cpp"
