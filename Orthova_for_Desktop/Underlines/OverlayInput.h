#pragma once

#include "Orthova_for_Desktop/Underlines/OverlayNeighbours.h"
#include "Orthova_for_Desktop/Underlines/UnderlineModel.h"
#include "Platform/GlobalEvents/GlobalEvent.h"
#include "Platform/GlobalEvents/GlobalEventMonitor.h"

#include <QObject>
#include <QScreen>

#include <chrono>
#include <memory>
#include <optional>

namespace Orthova {

// Hover and click on the underlines. While there are underlines, hover reads the mouse at most
// twenty times a second: after the pointer moved or the underlines changed, and all along while
// a card it opened is showing; it opens the card once per entry onto an underline, and a card
// opened that way closes after the pointer has been off both underline and card for a while. A
// click on an underline opens its card, and every click the overlay does not leave alone reaches
// the input handler's side effects. Main thread.
class OverlayInput : public QObject {
    Q_OBJECT

public:
    static constexpr int hoverPollsPerSecond = 20;
    static constexpr std::chrono::milliseconds hoverCardGrace{300};

    OverlayInput(UnderlineModel &model, OverlayNeighbours neighbours);
    ~OverlayInput() override;

private:
    void underlinesChanged(const QList<Underline> &underlines);
    void followHover(bool follow);
    // Reads the mouse on the next hover frame.
    void wakeHover();
    void pollHover();
    void hideHoverCardWhenLeft(bool onUnderline);
    void handleClick(const Platform::GlobalEvent &event);
    // The underlines not under one of the program's own windows.
    QList<Underline> reachable() const;
    void showCard(const QString &proposalId) const;

    UnderlineModel &m_model;
    OverlayNeighbours m_neighbours;
    // The pointer's moves while hover is followed.
    std::optional<Platform::GlobalEventMonitor::Handle> m_moveMonitor;
    // Owns the hover poll's registration on the frame timer while it is awake.
    std::unique_ptr<QObject> m_hoverPoll;
    std::optional<QString> m_hoveredId;
    // The card that hover opened, until it closes or shows something else.
    std::optional<QString> m_hoverCardId;
    std::optional<std::chrono::steady_clock::time_point> m_offSince;
};

}  // namespace Orthova
