#pragma once

#include "Orthova_for_Desktop/AICursor/impl/AICursorContentProvider.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorSessionRule.h"
#include "Orthova_for_Desktop/AICursor/impl/EventThrottle.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/ActiveProposal.h"

#include <QObject>

#include <memory>
#include <optional>

namespace Orthova {

class AICursorCore;

// Chooses, once per frame in which something relevant changed, which offer of the AI cursor
// is active, and records when the user has acted on it. Main actor.
class AICursorActiveProvider : public QObject {
    Q_OBJECT

public:
    // Subscribes to its triggers and asks for a first selection on the next frame.
    explicit AICursorActiveProvider(AICursorCore &cursor);

    const std::shared_ptr<AICursorContentProvider> &activeProvider() const { return m_activeProvider; }
    const AICursorSessionRule::Decision &appliedDecision() const { return m_appliedDecision; }
    bool isRoleFulfilled() const { return m_isRoleFulfilled; }
    EventThrottle &throttle() { return m_throttle; }

    // One selection pass: collect the offers' facts, decide, log, apply.
    void selectProvider();
    void apply(const AICursorSessionRule::Decision &decision);
    // A click or a keyboard command: the offer that shows has done its job.
    void markRoleFulfilled();
    // True when the flag changed.
    bool setRoleFulfilled(bool fulfilled);

private:
    std::optional<AICursorProviderKind> currentID() const;

    AICursorCore &m_cursor;
    bool m_isRoleFulfilled = false;
    std::shared_ptr<AICursorContentProvider> m_activeProvider;
    EventThrottle m_throttle;
    AICursorSessionRule::Decision m_appliedDecision;
    // The last card content delivered, to drop repeats.
    std::optional<ActiveProposal> m_lastActiveProposal;
};

}  // namespace Orthova
