#include "Platform/Screens/KeepOnScreen.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace Platform {

namespace {

QRect availableOf(const ScreenDescription &screen) {
    return screen.availableGeometry.isEmpty() ? screen.geometry : screen.availableGeometry;
}

// The squared distance from the point to the rectangle; 0 inside.
qint64 distanceTo(const QRect &rect, QPoint point) {
    const qint64 dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const qint64 dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx * dx + dy * dy;
}

// Moves the span [start, start + length) into [low, high]: the start stays inside when it is too long.
int into(int start, int length, int low, int high) { return std::max(low, std::min(start, high + 1 - length)); }

// Moves the window back whenever it is shown, moved or resized. Found again by its name: it has
// no meta-object of its own to be told from the window's other children by type.
const QString screenKeeperName = QStringLiteral("ScreenKeeper");

class ScreenKeeper final : public QObject {
public:
    explicit ScreenKeeper(QWidget &window) : QObject(&window), m_window(window) {
        setObjectName(screenKeeperName);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &m_window &&
            (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            m_window.isVisible())
            keep();
        return false;
    }

private:
    void keep() {
        const QRect frame = m_window.frameGeometry();
        const QRect inside = frameInsideScreens(frame, ScreenSource::shared()->screens());
        if (inside.topLeft() != frame.topLeft())
            m_window.move(m_window.pos() + (inside.topLeft() - frame.topLeft()));
    }

    QWidget &m_window;
};

}  // namespace

QRect frameInsideScreens(const QRect &frame, const QList<ScreenDescription> &screens) {
    const ScreenDescription *chosen = nullptr;
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (const ScreenDescription &screen : screens) {
        const qint64 distance = distanceTo(screen.geometry, frame.center());
        if (distance < nearest) {
            nearest = distance;
            chosen = &screen;
        }
    }
    if (!chosen)
        return frame;
    const QRect available = availableOf(*chosen);
    return QRect(QPoint(into(frame.left(), frame.width(), available.left(), available.right()),
                        into(frame.top(), frame.height(), available.top(), available.bottom())),
                 frame.size());
}

void keepOnScreen(QWidget &window) {
    if (!window.findChild<QObject *>(screenKeeperName, Qt::FindDirectChildrenOnly))
        new ScreenKeeper(window);
}

}  // namespace Platform
