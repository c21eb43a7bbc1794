#include "Orthova_for_Desktop/WebWindows/DraggableWebView.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QWindow>

namespace Orthova {

DraggableWebView::DraggableWebView(QWidget *parent) : QWebEngineView(parent) {
    // Children the engine's view made while it was being built; later ones arrive as ChildAdded.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
}

bool DraggableWebView::event(QEvent *event) {
    if (event->type() == QEvent::ChildAdded) {
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            child->installEventFilter(this);
    }
    return QWebEngineView::event(event);
}

bool DraggableWebView::eventFilter(QObject *watched, QEvent *event) {
    // Watched only, never consumed: the page handles the event as usual.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched->isWidgetType() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            mousePressed(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event)->position());
        break;
    case QEvent::MouseMove:
        if (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)
            mouseDragged();
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_dragShouldRepositionWindow = false;
        break;
    default:
        break;
    }
    return QWebEngineView::eventFilter(watched, event);
}

void DraggableWebView::mousePressed(const QWidget *receiver, const QPointF &position) {
    const QWidget *top = window();
    if (!top->windowHandle())
        return;
    // From the frame's top: the press inside the window plus the decorations above it. Not
    // from global positions, which lag behind while the window manager moves the window.
    const int decorations = top->geometry().top() - top->frameGeometry().top();
    const int inWindow = receiver->mapTo(top, position.toPoint()).y();
    m_dragShouldRepositionWindow = inWindow + decorations < draggableAreaHeight;
    m_moveStarted = false;
}

void DraggableWebView::mouseDragged() {
    if (!m_dragShouldRepositionWindow || m_moveStarted)
        return;
    if (QWindow *handle = window()->windowHandle()) {
        m_moveStarted = true;
        handle->startSystemMove();
    }
}

}  // namespace Orthova

#include "moc_DraggableWebView.cpp"
