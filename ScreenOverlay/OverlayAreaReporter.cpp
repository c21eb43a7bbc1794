#include "ScreenOverlay/OverlayAreaReporter.h"

#include <QEvent>

namespace ScreenOverlay {

OverlayAreaReporter::OverlayAreaReporter(QWidget *view, bool isVisible)
    : QObject(view), m_view(view), m_isVisible(isVisible) {
    view->installEventFilter(this);
}

void OverlayAreaReporter::setVisible(bool visible) {
    if (visible == m_isVisible)
        return;
    m_isVisible = visible;
    Q_EMIT areaChanged();
}

QRect OverlayAreaReporter::reportedArea() const {
    if (!m_isVisible || !m_view || !m_view->isVisible())
        return {};
    return QRect(m_view->mapTo(m_view->window(), QPoint(0, 0)), m_view->size());
}

bool OverlayAreaReporter::eventFilter(QObject *, QEvent *event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        Q_EMIT areaChanged();
        break;
    default:
        break;
    }
    return false;
}

}  // namespace ScreenOverlay

#include "moc_OverlayAreaReporter.cpp"
