#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardWindow.h"

#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardView.h"
#include "Orthova_for_Desktop/UIKit/WindowActionDelegate.h"
#include "Platform/OverlayWindows/FloatingWindow.h"
#include "Platform/OverlayWindows/TranslucentWindow.h"
#include "ScreenOverlay/ScreenInfo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace Orthova {

ProposalCardWindow::ProposalCardWindow(ProposalCardState &state) : m_view(new ProposalCardView(state, this)) {
    setObjectName(QStringLiteral("ProposalCardWindow"));
    // Translucent before the floating window makes the native window: it takes the alpha visual.
    Platform::TranslucentWindow::attach(*this);
    Platform::makeFloatingWindow(*this, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Presses land on the native window, which has no event handler of its own to override.
    qApp->installEventFilter(this);
}

ProposalCardWindow::~ProposalCardWindow() = default;

ProposalCardWindow::WindowState ProposalCardWindow::placeAtMatch(bool isLargeCard, const QList<QRectF> &matchFrames,
                                                                 QPointF anchor, const QRectF &visibleFrame) {
    return apply(ProposalCardPlacement::placeAtMatch(isLargeCard, matchFrames, anchor, visibleFrame), matchFrames,
                 visibleFrame);
}

ProposalCardWindow::WindowState ProposalCardWindow::placeBesideWidget(bool isLargeCard, const QRectF &widgetFrame,
                                                                      QPointF anchor, const QRectF &visibleFrame,
                                                                      std::int64_t snapTargetIndex) {
    return apply(
        ProposalCardPlacement::placeBesideWidget(isLargeCard, widgetFrame, anchor, visibleFrame, snapTargetIndex),
        {widgetFrame}, visibleFrame);
}

ProposalCardWindow::WindowState ProposalCardWindow::apply(const ProposalCardPlacement::Placement &placement,
                                                          const QList<QRectF> &frames, const QRectF &visibleFrame) {
    m_displayBounds = visibleFrame;
    m_matchFrames = frames;
    m_windowState = placement.state;
    const QRectF frame =
        ProposalCardPlacement::alignedToPixels(ScreenOverlay::qtRectFromGlobal(placement.frame), devicePixelRatioF());
    setGeometry(frame.toAlignedRect());
    update();
    return m_windowState;
}

void ProposalCardWindow::orderFront() {
    show();
    raise();
}

bool ProposalCardWindow::eventFilter(QObject *watched, QEvent *event) {
    // The native window gets each press once, before any widget does.
    if (event->type() == QEvent::MouseButtonPress && watched == static_cast<QObject *>(windowHandle())) {
        if (const auto delegate = m_delegate.lock())
            delegate->windowDidReceiveMouseDown();
    }
    return QWidget::eventFilter(watched, event);
}

void ProposalCardWindow::closeEvent(QCloseEvent *event) {
    m_displayBounds = QRectF();
    m_matchFrames.clear();
    m_windowState = WindowState::closed;
    QWidget::closeEvent(event);
}

}  // namespace Orthova

#include "moc_ProposalCardWindow.cpp"
