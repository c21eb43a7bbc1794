#pragma once

#include "Orthova_for_Desktop/AICursor/impl/EventThrottle.h"
#include "Orthova_for_Desktop/AICursor/impl/OfferSnapshot.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace Orthova {

class AICursorCore;

// Whether one offer is visible: asks the offer's rule at most once per frame after a relevant
// change, remembers the range it was shown at and hides while the proposal card is open.
// Every transition is announced on the AI cursor's willChange() first. Main actor.
class OfferLifecycle : public QObject {
    Q_OBJECT

public:
    using SituationMatches = std::function<bool(const OfferSnapshot &)>;
    using MakeSnapshot = std::function<OfferSnapshot()>;

    // Starts nothing.
    OfferLifecycle(AICursorCore &willChange, SituationMatches situationMatches, MakeSnapshot makeSnapshot);

    // Follows the triggers and evaluates on the frame after each.
    void start();
    // One evaluation with the snapshot.
    void evaluate(const OfferSnapshot &snapshot);

    bool visible() const { return m_visible; }
    bool expanded() const { return m_expanded; }
    const std::optional<Platform::TextRange> &rangeWhenShown() const { return m_rangeWhenShown; }
    const MakeSnapshot &makeSnapshot() const { return m_makeSnapshot; }
    EventThrottle &throttle() { return m_throttle; }
    // Called with the new value after every transition.
    std::function<void(bool)> onExpandedChange;

private:
    bool m_visible = false;
    bool m_expanded = false;
    QPointer<AICursorCore> m_willChange;
    SituationMatches m_situationMatches;
    MakeSnapshot m_makeSnapshot;
    EventThrottle m_throttle;
    std::optional<Platform::TextRange> m_rangeWhenShown;
};

}  // namespace Orthova
