#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantWindow.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"
#include "Platform/Screens/KeepOnScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace Orthova {

namespace {
const Platform::Logger &assistantWindowLog() { return appLogger(u"EditorAssistantWindow"); }
}  // namespace

EditorAssistantWindow::EditorAssistantWindow() : FloatingPanel(QRect(), false, true) {
    setObjectName(QStringLiteral("EditorAssistantWindow"));
    setWindowTitle(QStringLiteral("Error Sidebar"));
    setAccessibleName(QStringLiteral("EditorAssistantWindow"));
    setMinimumSize(minimumFrameSize);
    setMaximumSize(maximumFrameSize);
    // Closing hides it for later; it is no window the application quits after.
    setAttribute(Qt::WA_QuitOnClose, false);
    Platform::keepOnScreen(*this);
    registerAsAccessibilityChildOfApp(this);
    // Presses anywhere in the panel, children included, pass its native window first.
    windowHandle()->installEventFilter(this);
}

Qt::Edges EditorAssistantWindow::resizeEdgesAt(QPoint pos) const {
    Qt::Edges edges;
    if (pos.x() < resizeBorder)
        edges |= Qt::LeftEdge;
    if (pos.x() >= width() - resizeBorder)
        edges |= Qt::RightEdge;
    if (pos.y() < resizeBorder)
        edges |= Qt::TopEdge;
    if (pos.y() >= height() - resizeBorder)
        edges |= Qt::BottomEdge;
    return edges;
}

void EditorAssistantWindow::updateResizeCursor(QPoint pos) {
    const Qt::Edges edges = resizeEdgesAt(pos);
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (edges)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

bool EditorAssistantWindow::eventFilter(QObject *watched, QEvent *event) {
    if (watched != windowHandle())
        return FloatingPanel::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        assistantWindowLog().debug("%s > onClick", "mouseDown(with:)");
        if (const auto delegate = windowActionDelegate.lock())
            delegate->windowDidReceiveMouseDown();
        const auto *press = static_cast<QMouseEvent *>(event);
        const Qt::Edges edges = resizeEdgesAt(press->position().toPoint());
        if (edges && press->button() == Qt::LeftButton) {
            m_pendingDrag = {edges, press->globalPosition().toPoint()};
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        updateResizeCursor(move->position().toPoint());
        // The window manager takes over only once the pointer moves with the button held: one
        // asked to move for a press already released would wait, holding the keyboard.
        if (m_pendingDrag && move->buttons().testFlag(Qt::LeftButton) &&
            (move->globalPosition().toPoint() - m_pendingDrag->from).manhattanLength() >=
                QApplication::startDragDistance()) {
            const Qt::Edges edges = m_pendingDrag->edges;
            m_pendingDrag.reset();
            if (edges)
                windowHandle()->startSystemResize(edges);
            else
                windowHandle()->startSystemMove();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pendingDrag.reset();
        break;
    default:
        break;
    }
    return FloatingPanel::eventFilter(watched, event);
}

// Reached by presses that no child took: the free background and the title bar's free room.
void EditorAssistantWindow::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        m_pendingDrag = {Qt::Edges(), event->globalPosition().toPoint()};
        event->accept();
        return;
    }
    FloatingPanel::mousePressEvent(event);
}

void EditorAssistantWindow::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), Assets::color(Colors::bgndDefault()));
}

void EditorAssistantWindow::enterEvent(QEnterEvent *event) {
    assistantWindowLog().debug("%s > mouseEntered", "mouseEntered(with:)");
    if (m_acceptsKey && canBecomeKeyWindow())
        activateWindow();
    FloatingPanel::enterEvent(event);
}

void EditorAssistantWindow::leaveEvent(QEvent *event) {
    assistantWindowLog().debug("%s > mouseExited", "mouseExited(with:)");
    FloatingPanel::leaveEvent(event);
}

void EditorAssistantWindow::closeEvent(QCloseEvent *event) {
    FloatingPanel::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}

}  // namespace Orthova

#include "moc_EditorAssistantWindow.cpp"
