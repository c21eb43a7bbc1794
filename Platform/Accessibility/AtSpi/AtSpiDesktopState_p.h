#pragma once

// What the AT-SPI back end keeps between requests: the applications, what it learnt of their
// toolkits and windows, this turn's texts and windows, and the focus each application announced.
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/AtSpi/AtSpiRef.h"
#include "Platform/Accessibility/AtSpi/AtSpiTextUnits.h"
#include "Platform/Accessibility/AtSpi/AtSpiToolkit.h"
#include "Platform/Accessibility/AtSpi/impl/AtSpiApplications.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

typedef struct _AtspiAccessible AtspiAccessible;

namespace Platform {

class WindowOriginSource;
class X11Workspace;

struct AtSpiDesktopState {
    AtSpiDesktopState(QObject &owner, std::shared_ptr<X11Workspace> workspace, bool onXWayland)
        : owner(owner),
          workspace(std::move(workspace)),
          onXWayland(onXWayland),
          applications(owner, requests, [this](pid_t pid) {
              focusRecords.erase(pid);
              toolkits.remove(pid);
          }) {}

    static constexpr qsizetype windowMarginsKept = 64;
    static constexpr qsizetype compositorToplevelsKept = 64;

    QObject &owner;                           // queued work runs while it lives
    std::shared_ptr<X11Workspace> workspace;  // may be null
    bool onXWayland;                          // the display is XWayland's
    int requests = 0;                         // calls made to other applications
    AtSpiApplications applications;
    QHash<pid_t, AtSpiToolkit> toolkits;
    // The decoration margins of X windows, by X window, while it keeps its size.
    struct WindowMargins {
        QSizeF xSize;
        QMarginsF margins;
        QPointF toolkitOrigin;  // where the toolkit's window starts in its own coordinates
    };
    QHash<uint32_t, WindowMargins> windowMargins;
    static constexpr qsizetype windowsKept = 64;
    // What one turn of the event loop learnt of objects, by bus name + path: their texts and
    // their extents (none without Component).
    QHash<QString, AtSpiTextUnits> texts;
    QHash<QString, std::optional<QRectF>> extents;
    // The windows found holding objects, by the object's key: an object stays in its window, and
    // GTK 4's extents and every event's source each need theirs, a walk up the tree away.
    QHash<QString, AtSpiRef<AtspiAccessible>> windows;
    // Where the X windows of windows that know only their own coordinates (GTK 4) lie in this
    // turn, by the window's key.
    QHash<QString, std::optional<QPointF>> windowOrigins;
    // Where the toolkits of windows believe them on the screen, by the window's key.
    QHash<QString, std::optional<QPointF>> believedOrigins;
    // Where the compositor has the windows of applications that draw on no X11 window, by the
    // window's key.
    QHash<QString, std::optional<QPointF>> compositorOrigins;
    // What those windows say of themselves, by the window's key, with the size the compositor
    // had for them then: read again when that size changes.
    QHash<QString, std::pair<QSizeF, AccessibleToplevel>> compositorToplevels;
    // The compositor's origins of native Wayland windows, where it gives them (sway); those
    // applications are then read in window coordinates and placed there.
    std::shared_ptr<WindowOriginSource> compositor;
    // The application the compositor has in front, where it says.
    std::function<pid_t()> compositorFront;
    // How far LibreOffice's root pane above each object lags its GTK parent, by the object's key.
    QHash<QString, QPointF> paneLags;
    // Selections the program set where the toolkit refuses to set one (GTK 4.18's text view), by
    // the object's key, in the toolkit's characters: they hold while the host's text and caret
    // stay as they were then.
    struct HeldSelection {
        int start = 0;
        int end = 0;
        int caret = 0;
        QString text;
    };
    QHash<QString, HeldSelection> heldSelections;
    static constexpr qsizetype heldSelectionsKept = 64;
    bool turnClearScheduled = false;
    std::unordered_map<pid_t, AXUIElement> focusRecords;
};

}  // namespace Platform
