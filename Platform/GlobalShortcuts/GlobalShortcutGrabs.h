#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QKeyCombination>
#include <QObject>

#include <memory>

namespace Platform {

// Key combinations taken from every application of the desktop while this program holds them.
// One source serves the process, chosen with the desktop. Main thread.
class GlobalShortcutGrabs : public QObject, public SharedService<GlobalShortcutGrabs> {
    Q_OBJECT
public:
    // A desktop that grants no grab, until the composition root installs a source.
    static std::shared_ptr<GlobalShortcutGrabs> makeStandIn();

    // Holds the combination until it is released; false when the desktop refuses it (another
    // client holds it, or there is no such key), and then nothing is held.
    virtual bool grab(QKeyCombination combination) = 0;
    // Lets the combination go; one not held is ignored.
    virtual void release(QKeyCombination combination) = 0;
    // Whether the grabs hear keys typed into XWayland's windows only (a Wayland session,
    // whose native windows no X grab sees).
    virtual bool hearsXWaylandWindowsOnly() const { return false; }

Q_SIGNALS:
    // A held combination's key went up: once per press, however long the key was held.
    void keyReleased(QKeyCombination combination);
};

}  // namespace Platform
