#pragma once

#include "Orthova_for_Desktop/AICursor/impl/AICursorContentProvider.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace Orthova {

// What the AI cursor's parts read of the cursor that keeps them: its offers, the active one and
// its one change signal. Main actor.
class AICursorCore : public QObject {
    Q_OBJECT

public:
    using Providers = std::vector<std::shared_ptr<AICursorContentProvider>>;

    // The offers in priority order, earlier wins.
    virtual const Providers &providers() = 0;
    // Nothing while no offer is active.
    virtual AICursorContentProvider *activeContentProvider() = 0;
    // Whether the cursor may appear now.
    virtual bool isEligible() const = 0;
    // The range the active offer's session is locked to.
    virtual std::optional<Platform::TextRange> lockedRange() = 0;
    // After each switch of the active offer.
    virtual void activeProviderChanged(bool hasActiveProvider) = 0;

Q_SIGNALS:
    // Before any change of the AI cursor's state; observers connect queued to read the new one.
    void willChange();
};

}  // namespace Orthova
