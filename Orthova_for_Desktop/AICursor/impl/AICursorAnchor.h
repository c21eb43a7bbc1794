#pragma once

#include "CoordinateSystem/CoordinateSystem.h"
#include "Orthova_for_Desktop/AICursor/impl/EventThrottle.h"
#include "Platform/Accessibility/TextRange.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <optional>

namespace Orthova {

class AICursorCore;

// Where the AI cursor's pill goes for one offer: the screen rectangle of its text, refreshed at
// most once per frame after a trigger, and on every frame while it places the pill. A short
// run of failed reads keeps the last place. Main actor.
class AICursorAnchor : public QObject {
    Q_OBJECT

public:
    // Consecutive failed reads kept while the identity has a length, and while it has none.
    static constexpr int graceWithIdentity = 14;
    static constexpr int graceWithoutIdentity = 2;

    // Sets fields only.
    explicit AICursorAnchor(AICursorCore &aiCursorWillChange);
    ~AICursorAnchor() override;

    // Registers the frame callback and follows positionTriggers(); once, after construction.
    void start();

    // Nothing hides the pill.
    const std::optional<CSM::CSMRect> &position() const { return m_position; }
    // Announces a real change on the AI cursor's willChange() first.
    void setPosition(const std::optional<CSM::CSMRect> &position);
    EventThrottle &throttle() { return m_throttle; }
    int missedPositionBeats() const { return m_missedPositionBeats; }

    // The frame action.
    void refreshPosition();

    // Where the pill goes now, in accessibility space; nothing when it cannot be read.
    virtual std::optional<CSM::CSMRect> computePosition();
    // A cheap identity of the anchored text, compared between refreshes.
    virtual std::optional<Platform::TextRange> positionIdentity() const;

protected:
    // Connects what makes the anchor refresh to triggered(), with the throttle as the context.
    // Here: every focus the accessibility monitor publishes.
    virtual void positionTriggers();
    // The host window's moves, dragging, scrolling and new sentences: what moves text on screen.
    void followTextMovements();
    // A trigger: counts as a change and asks for a refresh at the next frame.
    void triggered();
    // How many triggers and new check outcomes (the parsed text the chat applications are read
    // through) came so far: a position read at another count may be out of date.
    uint64_t changes() const { return m_changes.load(); }
    // Whether this is the anchor of the AI cursor's active offer.
    bool isActiveAnchor() const;

private:
    // After each frame: the anchor that places the pill asks for the next frame too.
    void rearm();

    std::optional<CSM::CSMRect> m_position;
    QPointer<AICursorCore> m_aiCursor;
    EventThrottle m_throttle;
    int m_missedPositionBeats = 0;
    std::optional<Platform::TextRange> m_lastPositionIdentity;
    bool m_started = false;
    // Atomic: a check outcome counts in the thread that publishes it.
    std::atomic<uint64_t> m_changes{0};
};

}  // namespace Orthova
