#include "Orthova_for_Desktop/MenuBar/DesktopMenuBarHintController.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarHintView.h"
#include "Orthova_for_Desktop/MenuBar/impl/MenuBarHintEntry.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/FloatingPanel.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"
#include "Platform/Screens/ScreenSource.h"
#include "Platform/Tasks/TaskClock.h"

#include <QCoreApplication>
#include <QLayout>
#include <QVBoxLayout>

#include <chrono>

namespace Orthova {

using namespace std::chrono_literals;

namespace {
constexpr auto hintCloseDelay = 20s;
// What the panel keeps off the screen's right edge.
constexpr int hintScreenMargin = 20;

const Platform::Logger &menuBarHintLog() { return appLogger(u"MenuBarHintController"); }

// The screen the item stands on, else the primary; nothing without screens.
std::optional<Platform::ScreenDescription> screenOf(const QRect &anchor) {
    const QList<Platform::ScreenDescription> screens = Platform::ScreenSource::shared()->screens();
    for (const Platform::ScreenDescription &screen : screens) {
        if (screen.geometry.contains(anchor.center()))
            return screen;
    }
    return Platform::ScreenSource::shared()->primary();
}
}  // namespace

DesktopMenuBarHintController::DesktopMenuBarHintController(
    std::shared_ptr<MenuBarExtraController> menuBarExtraController)
    : m_window(std::make_unique<FloatingPanel>(QRect(), false, false, std::weak_ptr<WindowActionDelegate>(),
                                               FloatingPanel::Background::clear)),
      m_menuBarExtraController(std::move(menuBarExtraController)) {
    m_window->setObjectName(QStringLiteral("MenuBarHintWindow"));
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_hintView = new MenuBarHintView(hint());
    layout->addWidget(m_hintView);
    m_window->adjustSize();
    registerAsAccessibilityChildOfApp(m_window.get());
    hint().closeAction = [this] { hideHint(); };
    hint().clickAction = [this] { handleHintClick(); };
}

DesktopMenuBarHintController::~DesktopMenuBarHintController() {
    if (m_closeTask)
        m_closeTask->cancel();
    // The shared slot lets go at the process's exit, when a window can no longer be deleted.
    if (!QCoreApplication::instance())
        (void)m_window.release();
}

void DesktopMenuBarHintController::showHintIfNeeded(const QString &bundleID) {
    const MenuBarHintEntry *entry = menuBarHintEntry(bundleID);
    if (!entry)
        return;
    AppGroupDefaults &defaults = *AppGroupDefaults::shared();
    if ((defaults.*entry->lastShown)())
        return;
    const AppInfo app{bundleID};
    const QString title =
        entry->isBrowser ? replacingPlaceholders(entry->title(), {{QStringLiteral("brand"), productName},
                                                                  {QStringLiteral("browser"), app.localizedName()}})
                         : entry->title();
    hint().lineOffsetX.set(0);
    hint().title.set(title);
    hint().subtitle.set(entry->subtitle());
    hint().trackingId.set(entry->trackingId);
    hint().icon.set(app.icon());
    showHint(TrackerEvent::shown_enable_app_hint, bundleID);
    // A hint whose item could not be found counts as shown too.
    (defaults.*
     entry->setLastShown)(QDateTime::fromMSecsSinceEpoch(Platform::TaskClock::shared()->wallNowMilliseconds()));
}

void DesktopMenuBarHintController::showHint(TrackerEvent event, const std::optional<QString> &appID) {
    if (m_closeTask)
        m_closeTask->cancel();
    if (updateHintPosition()) {
        // The panel never takes the focus: shown, not activated.
        m_window->show();
        m_window->raise();
    } else {
        m_window->hide();
    }
    Tracker::shared()->trackAmplitudeEvent(event, TrackerContext::menu_bar_hint, false, Tracker::EventType::system,
                                           appID, {}, {{QStringLiteral("tracking_id"), hint().trackingId.value()}});
    const Platform::CancellationSource source;
    m_closeTask = source;
    // A plain timer, not a sleeping task: a task still asleep when the program ends is never freed.
    Platform::TaskClock::shared()->schedule(hintCloseDelay, this, [this, token = source.token()] {
        if (!token.isCancelled())
            hideHint();
    });
}

void DesktopMenuBarHintController::hideHint() {
    if (!m_window->isVisible())
        return;
    m_window->hide();
    if (m_closeTask)
        m_closeTask->cancel();
}

bool DesktopMenuBarHintController::updateHintPosition() {
    const std::optional<QRect> anchor = m_menuBarExtraController->statusButtonScreenFrame();
    if (!anchor) {
        menuBarHintLog().error("%s > Could not get menu bar extra frame", "updateHintPosition()");
        Tracker::shared()->reportAndLogErrorEvent(QStringLiteral("NoMenuBarExtra"),
                                                  QStringLiteral("MenuBarHint could not find MenuBarExtra"),
                                                  std::nullopt, Tracker::CallerLocation("updateHintPosition()"));
        return false;
    }
    const std::optional<Platform::ScreenDescription> screen = screenOf(*anchor);
    // An item at the bottom of its screen: the panel stands above it and the line points down.
    const bool pointsDown = screen && anchor->center().y() > screen->geometry.center().y();
    m_hintView->setPointsDown(pointsDown);
    // The texts wrap: the panel is as tall as they are at its width, at the desktop's font. New
    // texts reach the outer layouts only turns of the loop later, so every one measures afresh.
    for (QLayout *layout : m_window->findChildren<QLayout *>())
        layout->invalidate();
    m_window->adjustSize();
    if (m_window->hasHeightForWidth())
        m_window->resize(m_window->width(), m_window->heightForWidth(m_window->width()));
    const QSize size = m_window->size();
    int x = anchor->x() + anchor->width() / 2 - MenuBarHintView::lineInset;
    const int y = pointsDown ? anchor->y() + anchor->height() - size.height() : anchor->y();
    if (screen) {
        const int overflow = x + size.width() + hintScreenMargin - (screen->geometry.x() + screen->geometry.width());
        if (overflow > 0) {
            x -= overflow;
            hint().lineOffsetX.set(hint().lineOffsetX.value() + overflow);
        }
    }
    m_window->move(x, y);
    return true;
}

void DesktopMenuBarHintController::handleHintClick() { m_menuBarExtraController->showPopover(); }

}  // namespace Orthova
