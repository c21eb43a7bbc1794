#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <cstdint>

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
    // Pastes the text (stored under the pasteboard type) into the application in front; the
    // user's pasteboard content comes back a second after the last paste.
    virtual void insertWithPasteboard(const QString &text, const QString &type = QStringLiteral("text/plain")) = 0;
    // Types the text as key strokes; blocks a few milliseconds per 20 UTF-16 units.
    virtual void insertWithKeyEvent(const QString &text) = 0;
    // Moves the caret by count characters (negative: left), then waits 10 ms.
    virtual QCoro::Task<void> moveCursor(int64_t count) = 0;
    // Moves the selection's end by count characters; returns at once for 0.
    virtual QCoro::Task<void> extendSelection(int64_t count) = 0;
    // One Page Up press, then 100 ms.
    virtual QCoro::Task<void> pressPageUp() = 0;
};

}  // namespace Orthova
