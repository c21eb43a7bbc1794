#pragma once

#include "Orthova_for_Desktop/Overlay/UnderlineModel.h"
#include "Platform/GlobalEvents/GlobalEvent.h"

#include <QObject>
#include <QScreen>

#include <chrono>
#include <memory>
#include <optional>

namespace Orthova {

// Hover and click on the underlines. Hover polls the mouse while there are underlines and
// opens the card once per entry onto an underline; a card opened that way closes after the
// pointer has been off both underline and card for a while. A click on an underline opens its
// card, and every click the overlay does not leave alone reaches the input handler's side
// effects. Main thread.
class OverlayInput : public QObject {
    Q_OBJECT

public:
    static constexpr int hoverPollsPerSecond = 20;
    static constexpr std::chrono::milliseconds hoverCardGrace{300};

    explicit OverlayInput(UnderlineModel &model);

private:
    void underlinesChanged(const QList<Underline> &underlines);
    void followHover(bool follow);
    void pollHover();
    void hideHoverCardWhenLeft(bool onUnderline);
    void handleClick(const Platform::GlobalEvent &event);

    UnderlineModel &m_model;
    // Owns the hover poll's registration on the frame timer.
    std::unique_ptr<QObject> m_hoverPoll;
    std::optional<QString> m_hoveredId;
    // The card that hover opened, until it closes or shows something else.
    std::optional<QString> m_hoverCardId;
    std::optional<std::chrono::steady_clock::time_point> m_offSince;
};

}  // namespace Orthova
