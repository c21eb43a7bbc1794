#pragma once

#include "Platform/Services/ServiceSlot.h"

#include <QSet>
#include <QtGlobal>

namespace Orthova {

// The one writer of synthesized key strokes and of pasteboard contents meant for another
// application. Main actor.
class KeyInputManager : public Platform::SharedService<KeyInputManager> {
public:
    virtual ~KeyInputManager() = default;

    static std::shared_ptr<KeyInputManager> makeStandIn();

    // The pasteboard change counts that this object's own writes produced, so that they are
    // not taken for the user's copies.
    virtual QSet<qint64> ownPasteboardChangeCounts() const = 0;
};

}  // namespace Orthova
