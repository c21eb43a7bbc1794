#pragma once

#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardPlacement.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <memory>

namespace Orthova {

class ProposalCardState;
class ProposalCardView;
class WindowActionDelegate;

// The one floating card window: never activated, so the host keeps the keyboard focus.
// Placed over or under its anchor; remembers the last placement until it closes. Without a
// compositing manager only what the card paints is shown (Platform::TranslucentWindow), since the
// clear rest would paint black.
// Main thread.
class ProposalCardWindow : public QWidget {
    Q_OBJECT

public:
    using WindowState = ProposalCardPlacement::WindowState;

    explicit ProposalCardWindow(ProposalCardState &state);
    ~ProposalCardWindow() override;

    // Told of every press in the window before the window handles it.
    void setWindowActionDelegate(std::weak_ptr<WindowActionDelegate> delegate) { m_delegate = std::move(delegate); }

    ProposalCardView *view() const { return m_view; }
    QRectF displayBounds() const { return m_displayBounds; }
    QList<QRectF> matchFrames() const { return m_matchFrames; }
    WindowState windowState() const { return m_windowState; }

    // Placements in global space; each stores its inputs and the decision and moves the window.
    WindowState placeAtMatch(bool isLargeCard, const QList<QRectF> &matchFrames, QPointF anchor,
                             const QRectF &visibleFrame);
    WindowState placeBesideWidget(bool isLargeCard, const QRectF &widgetFrame, QPointF anchor,
                                  const QRectF &visibleFrame, std::int64_t snapTargetIndex);

    // Shows the window without activating it, above the other floating windows.
    void orderFront();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    WindowState apply(const ProposalCardPlacement::Placement &placement, const QList<QRectF> &frames,
                      const QRectF &visibleFrame);

    ProposalCardView *m_view;
    std::weak_ptr<WindowActionDelegate> m_delegate;
    QRectF m_displayBounds;
    QList<QRectF> m_matchFrames;
    WindowState m_windowState = WindowState::closed;
};

}  // namespace Orthova
