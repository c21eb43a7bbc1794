#include "Platform/StatusItem/impl/TrayStatusItem.h"

#include "Platform/GlobalEvents/GlobalEventMonitor.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>

namespace Platform {

bool TrayStatusItem::isAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

TrayStatusItem::TrayStatusItem() : m_icon(std::make_unique<QSystemTrayIcon>()) {
    qApp->installEventFilter(this);
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason != QSystemTrayIcon::Trigger)
            return;
        // StatusNotifier hosts pass no usable position: the pointer is where the click was.
        const QPoint point = GlobalEventMonitor::shared()->mouseLocation().toPoint();
        // Once the press is handled: a popup opened within it is closed again by the same click.
        queueOn(this, [this, point] { Q_EMIT activated(point); });
    });
}

TrayStatusItem::~TrayStatusItem() = default;

void TrayStatusItem::setImage(const QImage &image) { m_icon->setIcon(QIcon(QPixmap::fromImage(image))); }

void TrayStatusItem::setToolTip(const QString &toolTip) { m_icon->setToolTip(toolTip); }

void TrayStatusItem::setAccessibility(const StatusItemAccessibility &accessibility) {
    m_accessibility = accessibility;
    applyAccessibility();
}

namespace {
// The XEmbed tray's icon is a window of Qt's own, known by its object name; a StatusNotifier host
// names the item after its tooltip instead.
bool isTrayWindow(const QObject &object) {
    return object.isWidgetType() && object.objectName() == QLatin1String("QSystemTrayIconSys");
}
}  // namespace

void TrayStatusItem::applyAccessibility() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (isTrayWindow(*window))
            apply(*window);
}

void TrayStatusItem::apply(QWidget &window) const {
    window.setWindowTitle(m_accessibility.title);
    window.setAccessibleName(m_accessibility.accessibleName());
    window.setAccessibleDescription(m_accessibility.value);
}

bool TrayStatusItem::eventFilter(QObject *watched, QEvent *event) {
    // Qt makes a new window whenever a tray takes the icon in, a moment after it is shown.
    if (event->type() == QEvent::Show && isTrayWindow(*watched))
        apply(*static_cast<QWidget *>(watched));
    return StatusItem::eventFilter(watched, event);
}

void TrayStatusItem::setVisible(bool visible) { m_icon->setVisible(visible); }

bool TrayStatusItem::isVisible() const { return m_icon->isVisible(); }

std::optional<QRect> TrayStatusItem::geometry() const {
    const QRect frame = m_icon->geometry();
    if (frame.isEmpty())
        return std::nullopt;
    return frame;
}

qreal TrayStatusItem::devicePixelRatio() const {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1;
}

}  // namespace Platform

#include "moc_TrayStatusItem.cpp"
