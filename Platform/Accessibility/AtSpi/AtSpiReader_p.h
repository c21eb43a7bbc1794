#pragma once

// One request's way into its application's objects: the facts every interface's answers are
// built on, each read anew and counted, a failure thrown as an AtSpiFailure.
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/AtSpi/AtSpiDesktopState_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiRef.h"
#include "Platform/Accessibility/TextRange.h"
#include "Platform/Tasks/TaskClock.h"

#include <QHash>
#include <QRectF>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

typedef struct _AtspiAccessible AtspiAccessible;
typedef struct _AtspiRect AtspiRect;
typedef struct _GError GError;

namespace Platform {

class AtSpiElementReference;

using AtSpiAccessibleRef = AtSpiRef<AtspiAccessible>;

// An element a request has reached, with what the request needs of it.
struct AtSpiReached {
    const AtSpiElementReference *reference = nullptr;
    pid_t pid = 0;
    AtspiAccessible *object = nullptr;  // borrowed; null for the system-wide element; a run's parent
    bool isApplication = false;
    int run = -1;  // a run of text between embedded objects of `object`

    // The same element's parent object itself, for a run.
    AtSpiReached runParent() const {
        AtSpiReached parent = *this;
        parent.run = -1;
        return parent;
    }
};

// The calls of one request to one program. A time-out leaves that program alone for a while, and
// so do slow answers that held us too long (task clock); an application root that answers as gone
// is looked up again.
class AtSpiReader {
public:
    AtSpiReader(AtSpiDesktopState &state, pid_t pid)
        : m_state(state), m_pid(pid), m_clock(TaskClock::shared()), m_lastCall(m_clock->now()) {}

    pid_t pid() const { return m_pid; }
    AtSpiDesktopState &state() { return m_state; }
    // Counts one call and turns its error, if any, into the thrown AtSpiFailure. Each call blocks
    // this thread: the one after which the program's answers held it too long throws
    // cannotComplete, and the program is left alone for a while (AtSpiApplications::noteWait).
    void check(GError *error);
    // Counts a call that reports no error (an interface asked for), timed as check's.
    void count();

    // --- The object and its family (AtSpiReader.cpp) ---------------------------------------
    int role(AtspiAccessible *accessible);
    // libatspi reports no error for states: a gone object answers invalidUIElement here.
    bool hasState(AtspiAccessible *accessible, int state);
    QHash<QString, QString> objectAttributes(AtspiAccessible *accessible);
    QString name(AtspiAccessible *accessible);
    QString roleName(AtspiAccessible *accessible);
    std::optional<QString> subrole(AtspiAccessible *accessible);
    AtSpiAccessibleRef parent(AtspiAccessible *accessible);  // empty at the application
    std::vector<AtSpiAccessibleRef> children(AtspiAccessible *accessible);
    // The nearest window at or above the object, looked up once per turn of the event loop.
    AtSpiAccessibleRef windowOf(AtspiAccessible *accessible);
    AtSpiAccessibleRef activeWindow(AtspiAccessible *application);
    AXUIElement handle(AtspiAccessible *accessible) const;
    std::vector<AXUIElement> handles(const std::vector<AtSpiAccessibleRef> &objects) const;
    // An element of an application already reached (no admission checks).
    AtSpiReached within(const AXUIElement &element);
    bool hasHypertext(AtspiAccessible *accessible);
    // Whether the element shows the runs of text between its embedded objects as children.
    bool showsRuns(AtspiAccessible *accessible);
    // Its children as the design shows them, runs included.
    std::vector<AXUIElement> childElements(AtspiAccessible *accessible);
    // The object's text, read once per turn of the event loop; attributeUnsupported without Text.
    const AtSpiTextUnits &textOf(AtspiAccessible *accessible);
    // The toolkit of the application, read once per application.
    const AtSpiToolkit &toolkit(AtspiAccessible *accessible);

    // --- Geometry ----------------------------------------------------------------------------
    // The coordinates to ask the object's toolkit for (an AtspiCoordType).
    int coordinateType(AtspiAccessible *accessible);
    // Component extents on the screen, asked once per turn of the event loop; nothing without
    // Component.
    std::optional<QRectF> extents(AtspiAccessible *accessible);
    // An answer in those coordinates (freed here) on the screen, in the accessibility space.
    QRectF screenRect(AtspiAccessible *accessible, AtspiRect *rect);
    // The X client window of an accessible window.
    std::optional<uint32_t> windowNumber(AtspiAccessible *window);
    // Whether the compositor places the application's windows: it draws on no X11 window (a
    // native Wayland application) where the compositor gives window origins.
    bool placedByCompositor();
    // The object's bus name and path, which the state's records go by.
    static QString objectKey(AtspiAccessible *accessible);

private:
    // What the turn's caches hold is forgotten when the event loop turns next.
    void keepForThisTurn();
    // The client-side decoration margins of an X window of that size, holding that accessible
    // window, and where the toolkit's window starts; read again when its size changes.
    AtSpiDesktopState::WindowMargins marginsOf(uint32_t client, QSizeF xSize, AtspiAccessible *window);
    // Where the screen has the window coordinates of the object's X window start, once a turn;
    // nothing when its window is not known.
    std::optional<QPointF> x11WindowOrigin(AtspiAccessible *accessible);
    // How far the server's position of the object's window lies from where its toolkit
    // believes it lies.
    QPointF serverWindowCorrection(AtspiAccessible *accessible);
    // The object's extents in its window's coordinates.
    std::optional<QRectF> windowExtents(AtspiAccessible *accessible);
    std::optional<uint32_t> windowOverlapping(const std::vector<uint32_t> &clients, AtspiAccessible *window);
    // Where the compositor has the window coordinates of the object's window start; a failure
    // where it knows no such window (no place is better than a wrong one).
    QPointF compositorOrigin(AtspiAccessible *accessible);
    // What the object's accessible window says of itself in window coordinates.
    AccessibleToplevel accessibleToplevel(AtspiAccessible *window);
    // How far the root pane at or above the object lies from its parent of the same size, which
    // is where it shows (AtSpiToolkit::panesLagTheirWindow), once per turn.
    QPointF paneLag(AtspiAccessible *accessible);
    QPointF holderLag(AtspiAccessible *pane, const QString &paneKey);

    AtSpiDesktopState &m_state;
    pid_t m_pid;
    std::shared_ptr<TaskClock> m_clock;
    std::chrono::steady_clock::time_point m_lastCall;
};

}  // namespace Platform
