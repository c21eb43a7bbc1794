#include "Orthova_for_Desktop/AXMonitoring/DesktopUserEventMonitor.h"

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/GlobalEvents/GlobalEventKeys.h"
#include "Platform/Screens/ScreenWithMouse.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"

#include <QKeySequence>
#include <QPointer>

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
const Logger &desktopUserEventMonitorLog() { return appLogger(u"UserEventMonitor"); }

constexpr auto scrollEventTimeout = 800ms;
constexpr auto mouseMoveEventTimeout = 100ms;
const QStringList returnKeyApps = {QStringLiteral("com.apple.MobileSMS"), QStringLiteral("net.whatsapp.WhatsApp"),
                                   QStringLiteral("ru.keepcoder.Telegram"),
                                   QStringLiteral("com.tinyspeck.slackmacgap")};
const QStringList deleteKeyApps = {QStringLiteral("com.tinyspeck.slackmacgap"),
                                   QStringLiteral("org.whispersystems.signal-desktop")};

bool isArrowKey(uint16_t keyCode) {
    return keyCode == GlobalEvent::leftArrow || keyCode == GlobalEvent::rightArrow || keyCode == GlobalEvent::upArrow ||
           keyCode == GlobalEvent::downArrow;
}

// Starts a debounce wait in place of the pending one; then runs unless it was cancelled.
void debounce(std::optional<CancellationSource> &pending, std::chrono::milliseconds delay, std::function<void()> then) {
    if (pending)
        pending->cancel();
    pending.emplace();
    startOnMainActor([token = pending->token(), delay, then = std::move(then)]() -> QCoro::Task<void> {
        co_await pauseFor(delay, token);
        if (!token.isCancelled())
            then();
    });
}
}  // namespace

DesktopUserEventMonitor::~DesktopUserEventMonitor() { stop(); }

void DesktopUserEventMonitor::start() {
    if (m_eventMonitor) {
        desktopUserEventMonitorLog().debug("%s > already running", "start()");
        return;
    }
    desktopUserEventMonitorLog().info("%s > starting", "start()");
    m_source = GlobalEventMonitor::shared();
    m_eventMonitor = m_source->addGlobalMonitor(eventMask, [self = QPointer(this)](const GlobalEvent &event) {
        if (self)
            self->dispatch(event);
    });
}

void DesktopUserEventMonitor::stop() {
    if (m_scrollEndEventTask)
        m_scrollEndEventTask->cancel();
    if (m_eventMonitor)
        m_source->removeMonitor(*m_eventMonitor);
    m_eventMonitor.reset();
}

void DesktopUserEventMonitor::dispatch(const GlobalEvent &event) {
    // The editor-assistant window is key: only the mouse phase is kept up to date.
    if (isEventProcessingDisabled) {
        if (event.type == GlobalEvent::leftMouseUp)
            m_pastMouseEvent = GlobalEvent::leftMouseUp;
        return;
    }
    switch (event.type) {
    case GlobalEvent::leftMouseDown: {
        QScreen *const screen = screenWithMouse();
        Q_EMIT clickEvents(event, screen);
        if (const auto receiver = delegate.lock())
            receiver->onClick(event, screen);
        m_pastMouseEvent = GlobalEvent::leftMouseDown;
        break;
    }
    case GlobalEvent::leftMouseUp:
        m_pastMouseEvent = GlobalEvent::leftMouseUp;
        break;
    case GlobalEvent::leftMouseDragged:
        debounceMouseDragged(event, screenWithMouse());
        break;
    case GlobalEvent::keyDown:
        keyDown(event);
        break;
    case GlobalEvent::keyUp:
        keyUp(event);
        break;
    case GlobalEvent::scrollWheel:
        scrolled(event);
        break;
    default:
        break;
    }
}

void DesktopUserEventMonitor::keyDown(const GlobalEvent &event) {
    if (event.keyCode == GlobalEvent::escapeKey)
        if (const auto receiver = delegate.lock())
            receiver->onEscape();
    if (isArrowKey(event.keyCode)) {
        if (const auto receiver = delegate.lock())
            receiver->onArrowKeyNavigation();
        return;
    }
    if (event.modifierFlags & GlobalEvent::commandFlag) {
        Q_EMIT commandShortcutEvents();
        const std::optional<QKeyCombination> keys = keyCombinationOf(event);
        const KeyboardCommand command =
            keys && KeyboardShortcuts::shared()->holds(*keys) ? KeyboardCommand::ownShortcut : KeyboardCommand::host;
        if (command == KeyboardCommand::ownShortcut)
            desktopUserEventMonitorLog().debug("%s > our own shortcut %{public}s", "keyDown(_:)",
                                               QKeySequence(*keys).toString(QKeySequence::PortableText));
        if (const auto receiver = delegate.lock())
            receiver->onKeyboardCommand(command);
    }
}

void DesktopUserEventMonitor::keyUp(const GlobalEvent &event) {
    const std::shared_ptr<AXMonitor> monitor = AXMonitor::shared();
    const std::optional<AXMonitor::Focus> focus = monitor->focus.value();
    if (!focus)
        return;
    // Chat hosts that send nothing when a message is sent or a character deleted.
    const QString &bundleID = focus->app.appInfo.bundleID;
    if ((event.keyCode == GlobalEvent::returnKey && returnKeyApps.contains(bundleID)) ||
        (event.keyCode == GlobalEvent::deleteKey && deleteKeyApps.contains(bundleID)))
        Q_EMIT monitor->textChanged();
}

void DesktopUserEventMonitor::scrolled(const GlobalEvent &event) {
    // NaN counts as movement.
    const bool moves = event.scrollingDeltaY != 0 || event.scrollingDeltaX != 0;
    if (m_pastMouseEvent != GlobalEvent::scrollWheel && moves) {
        if (const auto receiver = delegate.lock())
            receiver->onScrollStart();
        m_pastMouseEvent = GlobalEvent::scrollWheel;
    }
    debounce(m_scrollEndEventTask, scrollEventTimeout, [self = QPointer(this)] {
        if (!self)
            return;
        if (const auto receiver = self->delegate.lock())
            receiver->onScrollEnd();
        self->m_pastMouseEvent = GlobalEvent::leftMouseUp;
    });
}

void DesktopUserEventMonitor::debounceMouseDragged(const GlobalEvent &event, QScreen *screen) {
    debounce(m_mouseDraggedEventTask, mouseMoveEventTimeout, [self = QPointer(this), event, screen = QPointer(screen)] {
        if (!self)
            return;
        if (const auto receiver = self->delegate.lock())
            receiver->onMouseDragged(event, screen);
    });
}

}  // namespace Orthova

#include "moc_DesktopUserEventMonitor.cpp"
