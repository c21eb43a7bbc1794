#pragma once

#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/AtSpi/AtSpiTextUnits.h"
#include "Platform/Accessibility/AtSpi/AtSpiToolkit.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <unordered_map>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

typedef struct _AtspiAccessible AtspiAccessible;
typedef struct _AtspiEvent AtspiEvent;
typedef struct _AtspiEventListener AtspiEventListener;
typedef struct _AtspiRect AtspiRect;
typedef struct _GError GError;

namespace Platform {

class AtSpiDesktopSearchTree;
class AtSpiDesktopTextTree;
class AtSpiElementReference;
class AtSpiMarkerText;
class AtSpiObserver;
class AtSpiTrust;
class X11WindowNotices;
class X11Workspace;

// The accessibility interface of real applications, over AT-SPI 2 (libatspi) on the main
// thread: elements are objects on the accessibility bus, applications their processes; the
// window manager (through the X11 workspace) says which application is in front. Requests are
// blocking D-Bus calls with a short time-out; a program that does not answer in time is left
// alone for a while. Main thread only.
class AtSpiDesktop : public QObject, public AXBackend, public std::enable_shared_from_this<AtSpiDesktop> {
    Q_OBJECT
public:
    // `workspace` may be null (no X display): no application is then in front.
    static std::shared_ptr<AtSpiDesktop> create(std::shared_ptr<X11Workspace> workspace);
    ~AtSpiDesktop() override;

    AXUIElement createSystemWide() override;
    AXUIElement createApplication(pid_t pid) override;
    AXResult<AXAttributeValue> copyAttributeValue(const AXUIElement &element, const QString &attribute) override;
    AXResult<std::vector<AXAttributeValue>> copyMultipleAttributeValues(const AXUIElement &element,
                                                                        const QStringList &attributes) override;
    AXResult<AXAttributeValue> copyParameterizedAttributeValue(const AXUIElement &element, const QString &attribute,
                                                               const AXAttributeValue &parameter) override;
    AXError setAttributeValue(const AXUIElement &element, const QString &attribute,
                              const AXAttributeValue &value) override;
    AXError performAction(const AXUIElement &element, const QString &action) override;
    AXError scrollToMakeVisible(const AXUIElement &element, TextRange range) override;
    AXResult<QStringList> copyAttributeNames(const AXUIElement &element) override;
    AXResult<QStringList> copyParameterizedAttributeNames(const AXUIElement &element) override;
    AXResult<pid_t> getPid(const AXUIElement &element) override;
    AXResult<uint32_t> getWindow(const AXUIElement &element) override;
    bool isProcessTrusted() override;
    void requestTrust() override;
    AXTextMarkerRange createTextMarkerRange(const AXTextMarker &start, const AXTextMarker &end) override;
    std::optional<AXTextMarker> copyStartMarker(const AXTextMarkerRange &range) override;
    std::optional<AXTextMarker> copyEndMarker(const AXTextMarkerRange &range) override;
    AXResult<AXObserverRef> createObserver(pid_t pid, AXObserverCallback callback) override;
    void holdRequests(pid_t pid, std::chrono::milliseconds longest) override;
    void releaseRequests(pid_t pid) override;

    // Whether the process has an application on the accessibility bus (looks again at most
    // every 500 ms).
    bool isOnBus(pid_t pid);
    // Calls made to other applications so far (tests and benchmarks).
    int requestCount() const { return m_requests; }
    // Forgets the focused elements the applications announced, so that the next read searches
    // (benchmarks).
    void forgetFocusRecords() { m_focusRecords.clear(); }

    // For AtSpiObserver.
    AXError addObserverNotification(AtSpiObserver &observer, const AXUIElement &element, const QString &notification,
                                    void *context);

private:
    friend class AtSpiDesktopSearchTree;
    friend class AtSpiDesktopTextTree;

    // An element a request has reached, with what the request needs of it.
    struct Reached {
        const AtSpiElementReference *reference = nullptr;
        pid_t pid = 0;
        AtspiAccessible *object = nullptr;  // borrowed; null for the system-wide element; a run's parent
        bool isApplication = false;
        int run = -1;  // a run of text between embedded objects of `object`
    };
    struct QueuedEvent {
        QString type;
        AtspiAccessible *source;  // one reference held while queued
        int detail1;
    };

    explicit AtSpiDesktop(std::shared_ptr<X11Workspace> workspace);
    void startListening();
    void stopListening();

    // --- Requests (AtSpiDesktop.cpp) ------------------------------------------------------
    // The checks every request makes: trust, our own process, a busy program, a live
    // application; then the element's libatspi object.
    AXError reach(const AXUIElement &element, Reached &reached);
    // Whether the program is answered cannotComplete without a call: it let a request time out
    // a moment ago, or it is held.
    bool isLeftAlone(pid_t pid);
    // Counts one call and turns its error, if any, into the thrown AXError (a time-out marks
    // the program busy).
    void check(GError *error);
    AtspiAccessible *applicationObject(pid_t pid);
    void rescanApplications();
    // Posts the programs that joined or left the bus since the last scan (none at the first).
    void announceMembership();
    AXUIElement handle(pid_t pid, AtspiAccessible *accessible) const;
    std::optional<pid_t> pidOfBusName(const QString &busName);

    // --- Element facts (AtSpiDesktopElements.cpp) ------------------------------------------
    int role(AtspiAccessible *accessible);
    bool hasState(AtspiAccessible *accessible, int state);
    QString roleName(AtspiAccessible *accessible);
    std::optional<QString> subrole(AtspiAccessible *accessible);
    QHash<QString, QString> objectAttributes(AtspiAccessible *accessible);
    AtspiAccessible *parentObject(AtspiAccessible *accessible);                // new reference, or null
    std::vector<AtspiAccessible *> childObjects(AtspiAccessible *accessible);  // new references
    AtspiAccessible *windowOf(AtspiAccessible *accessible);                    // new reference, or null
    std::optional<QRectF> extents(pid_t pid, AtspiAccessible *accessible);
    const AtSpiTextUnits &textOf(AtspiAccessible *accessible, pid_t pid);
    // The toolkit of the element's application, read once per application.
    const AtSpiToolkit &toolkitOf(pid_t pid, AtspiAccessible *accessible);
    // The coordinates to ask the element's toolkit for.
    int coordinateType(pid_t pid, AtspiAccessible *accessible);
    // An answer in those coordinates (freed here) on the screen, in the accessibility space.
    QRectF screenRect(pid_t pid, AtspiAccessible *accessible, AtspiRect *rect);
    // The client-side decoration margins of an X window of that size, holding that accessible
    // window; read again when its size changes.
    AtSpiFrameMargins marginsOf(uint32_t client, QSizeF xSize, AtspiAccessible *window);
    AtspiAccessible *activeWindow(AtspiAccessible *application);  // new reference, or null
    std::optional<AXUIElement> focusedElement(pid_t pid, AtspiAccessible *application);
    std::optional<uint32_t> windowNumber(pid_t pid, AtspiAccessible *window);
    // An element of an application already reached (no admission checks).
    Reached within(const AXUIElement &element);
    bool hasHypertext(AtspiAccessible *accessible);
    // Whether the element shows the runs of text between its embedded objects as children.
    bool showsRuns(AtspiAccessible *accessible);
    // Its children as the design shows them, runs included.
    std::vector<AXUIElement> childElements(pid_t pid, AtspiAccessible *accessible);
    // A run's place in its parent's text (UTF-16), and its text.
    TextRange runRange(const Reached &run);
    QString runText(const Reached &run);

    // --- Attributes (AtSpiDesktopAttributes.cpp) -------------------------------------------
    AXAttributeValue attribute(const Reached &reached, const QString &name);
    AXAttributeValue systemWideAttribute(const QString &name);
    AXAttributeValue parameterized(const Reached &reached, const QString &name, const AXAttributeValue &parameter);
    void write(const Reached &reached, const QString &name, const AXAttributeValue &value);
    // The same without runs and markers: what the object itself answers.
    AXAttributeValue nativeAttribute(const Reached &reached, const QString &name);
    AXAttributeValue nativeParameterized(const Reached &reached, const QString &name,
                                         const AXAttributeValue &parameter);
    void nativeWrite(const Reached &reached, const QString &name, const AXAttributeValue &value);
    void scrollText(const Reached &reached, TextRange range);

    // --- Runs and markers (AtSpiDesktopMarkers.cpp) -----------------------------------------
    AXAttributeValue runAttribute(const Reached &run, const QString &name);
    AXAttributeValue runParameterized(const Reached &run, const QString &name, const AXAttributeValue &parameter);
    void writeRun(const Reached &run, const QString &name, const AXAttributeValue &value);
    bool answersFromMarkerText(const Reached &reached, const QString &name, bool markerName);
    AXUIElement elementOf(const Reached &reached);
    AtSpiMarkerText markerText(const Reached &reached);
    AXAttributeValue leafAttribute(const AXUIElement &leaf, const QString &name);
    AXAttributeValue leafParameterized(const AXUIElement &leaf, const QString &name, const AXAttributeValue &parameter);
    void leafWrite(const AXUIElement &leaf, const QString &name, const AXAttributeValue &value);
    // The selection in marker indexes: the first leaf's that holds one.
    std::optional<TextRange> markerSelection(const AtSpiMarkerText &text);
    // The answer for a marker attribute, or nothing for another attribute or an element without markers.
    std::optional<AXAttributeValue> markerAttribute(const Reached &reached, const QString &name);
    std::optional<AXAttributeValue> markerParameterized(const Reached &reached, const QString &name,
                                                        const AXAttributeValue &parameter);
    bool writeMarkerSelection(const Reached &reached, const QString &name, const AXAttributeValue &value);

    // --- Events (AtSpiDesktopEvents.cpp) ---------------------------------------------------
    static void onEvent(AtspiEvent *event, void *desktop);
    void queue(const AtspiEvent &event);
    void drain();
    void activeWindowChanged(quint32 window, int pid);
    // The window manager's notice about a client window, to the observers of its application.
    void windowNoticed(int pid, quint32 window, const QString &notification);
    // The accessible window of the application that is that client window, or nothing.
    std::optional<AXUIElement> windowElement(pid_t pid, quint32 window);
    bool isWithin(AtspiAccessible *source, const AXUIElement &registered, pid_t pid);
    // Whether a text or caret change tells of an editable element of the front application
    // that took the focus without saying so (GTK 4 sends no focus event); it is then recorded.
    bool tookFocusSilently(pid_t pid, const AXUIElement &element, const QString &notification, AtspiAccessible *source);

    std::shared_ptr<X11Workspace> m_workspace;
    std::unique_ptr<AtSpiTrust> m_trust;
    std::unique_ptr<X11WindowNotices> m_windowNotices;
    bool m_initialised = false;
    bool m_trusted = false;
    int m_requests = 0;
    pid_t m_currentPid = 0;                          // the application of the request being made
    QHash<pid_t, AtspiAccessible *> m_applications;  // one reference each
    QHash<QString, pid_t> m_busPids;
    // Read on TaskClock::shared().
    std::chrono::steady_clock::time_point m_lastRescan{};
    QHash<pid_t, std::chrono::steady_clock::time_point> m_busyUntil;
    // Programs held by holdRequests(), each until its release or the time.
    QHash<pid_t, std::chrono::steady_clock::time_point> m_heldUntil;
    QSet<pid_t> m_members;  // the applications of the last scan
    bool m_scanned = false;
    QHash<pid_t, AtSpiToolkit> m_toolkits;
    static constexpr qsizetype windowMarginsKept = 64;
    QHash<uint32_t, std::pair<QSizeF, AtSpiFrameMargins>> m_windowMargins;  // by X window
    QHash<QString, AtSpiTextUnits> m_texts;  // this event-loop turn's texts, by bus name + path
    bool m_textsClearScheduled = false;
    std::unordered_map<pid_t, AXUIElement> m_focusRecords;
    std::vector<std::weak_ptr<AtSpiObserver>> m_observers;
    AtspiEventListener *m_listener = nullptr;
    std::deque<QueuedEvent> m_queue;
    bool m_drainScheduled = false;
    bool m_overflowLogged = false;
    pid_t m_activePid = 0;
    quint32 m_activeXWindow = 0;
};

}  // namespace Platform
