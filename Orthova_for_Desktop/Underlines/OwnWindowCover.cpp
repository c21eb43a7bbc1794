#include "Orthova_for_Desktop/Underlines/OwnWindowCover.h"

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace Orthova {

QList<QRectF> ownWindowsAboveHost(const std::vector<Platform::StackedWindow> &topmostFirst, pid_t own, pid_t host) {
    QList<QRectF> above;
    for (const Platform::StackedWindow &window : topmostFirst) {
        if (window.pid == host)
            return above;
        if (window.pid == own)
            above.append(window.frame);
    }
    return {};
}

OwnWindowCover::OwnWindowCover(std::shared_ptr<Platform::WindowStacking> stacking, std::shared_ptr<AXMonitor> monitor,
                               pid_t own)
    : m_stacking(std::move(stacking)), m_monitor(std::move(monitor)), m_own(own) {
    connect(m_stacking.get(), &Platform::WindowStacking::restacked, this, &OwnWindowCover::update);
    // Opening, raising or leaving one of the program's windows moves the focus among them.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &OwnWindowCover::update);
    // A window manager tells the stacking's changes, not the moves of its windows.
    qGuiApp->installEventFilter(this);
    // Every assignment is published; only another host changes what covers it.
    m_monitor->focus.subscribe(this, [this](const std::optional<AXMonitor::Focus> &focus) {
        if (const pid_t host = focus ? focus->app.runningApp.processIdentifier() : 0; host != m_host) {
            m_host = host;
            update();
        }
    });
}

std::shared_ptr<OwnWindowCover> OwnWindowCover::ofThisProcess(std::shared_ptr<Platform::WindowStacking> stacking,
                                                              std::shared_ptr<AXMonitor> monitor) {
    return std::make_shared<OwnWindowCover>(std::move(stacking), std::move(monitor),
                                            pid_t(QCoreApplication::applicationPid()));
}

QList<Underline> OwnWindowCover::uncovered(const QList<Underline> &underlines) const {
    if (m_covers.isEmpty())
        return underlines;
    QList<Underline> shown;
    std::ranges::copy_if(underlines, std::back_inserter(shown), [this](const Underline &underline) {
        return std::ranges::none_of(m_covers, [&](const QRectF &cover) { return cover.intersects(underline.rect); });
    });
    return shown;
}

bool OwnWindowCover::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (watched->isWindowType() &&
        (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide))
        scheduleUpdate();
    return false;
}

void OwnWindowCover::scheduleUpdate() {
    if (std::exchange(m_updateScheduled, true))
        return;
    Platform::queueOn(this, [this] {
        m_updateScheduled = false;
        update();
    });
}

void OwnWindowCover::update() {
    QList<QRectF> covers;
    if (m_host > 0 && m_host != m_own)
        covers = ownWindowsAboveHost(m_stacking->topmostFirst(), m_own, m_host);
    if (covers == m_covers)
        return;
    m_covers = covers;
    Q_EMIT changed();
}

}  // namespace Orthova

#include "moc_OwnWindowCover.cpp"
