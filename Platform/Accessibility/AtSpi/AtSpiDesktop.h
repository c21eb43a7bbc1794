#pragma once

#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/AtSpi/AtSpiObserver.h"
#include "Platform/Accessibility/AtSpi/impl/AtSpiEventQueue.h"

#include <QObject>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

typedef struct _AtspiAccessible AtspiAccessible;

namespace Platform {

class AtSpiReader;
class AtSpiTrust;
class WindowOriginSource;
class X11WindowNotices;
class X11Workspace;
struct AtSpiDesktopState;
struct AtSpiReached;

// The accessibility interface of real applications, over AT-SPI 2 (libatspi) on the main
// thread: elements are objects on the accessibility bus, applications their processes; the
// window manager (through the X11 workspace) says which application is in front. Requests are
// blocking D-Bus calls with a short time-out; a program that does not answer in time is left
// alone for a while. Each request reads through an AtSpiReader of its program; the answers
// come interface by interface (AtSpiInterfaces_p.h), web text's from AtSpiWebText. Main thread only.
class AtSpiDesktop : public QObject, public AXBackend, public std::enable_shared_from_this<AtSpiDesktop> {
    Q_OBJECT
public:
    // `workspace` may be null (no X display): no application is then in front. onXWayland: the
    // display is XWayland's, on a Wayland session.
    static std::shared_ptr<AtSpiDesktop> create(std::shared_ptr<X11Workspace> workspace, bool onXWayland = false);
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
    int requestCount() const;
    // Forgets the focused elements the applications announced, so that the next read searches
    // (benchmarks).
    void forgetFocusRecords();

    // On a Wayland session whose compositor places every window (sway): an application that
    // draws on no X11 window is read in window coordinates and placed at the origin `origins`
    // gives (none known: no place), and `frontmost` names the application in front.
    void placeNativeWindows(std::shared_ptr<WindowOriginSource> origins, std::function<pid_t()> frontmost);
    // The compositor tells of a window of the process, titled so: "AXWindowMoved",
    // "AXWindowResized" or "AXWindowMiniaturized", to the observers of its application.
    void compositorWindowNoticed(int pid, const QString &title, const QString &notification);
    // The compositor focused a window of the process (0: none).
    void compositorFocusChanged(int pid);

    // For AtSpiObserver.
    AXError addObserverNotification(AtSpiObserver &observer, const AXUIElement &element, const QString &notification,
                                    void *context);

private:
    AtSpiDesktop(std::shared_ptr<X11Workspace> workspace, bool onXWayland);

    // --- Requests (AtSpiDesktop.cpp) ------------------------------------------------------
    // The checks every request makes: trust, our own process, a busy program, a live
    // application; then the element's libatspi object.
    AXError reach(const AXUIElement &element, AtSpiReached &reached);
    // A request's answer: `ask` with a reader of the element's program, its failure as the error.
    template <typename Answer, typename Ask>
    AXResult<Answer> request(const AXUIElement &element, Ask ask);
    AXAttributeValue systemWideAttribute(const QString &name);
    AXAttributeValue anyAttribute(AtSpiReader &reader, const AtSpiReached &reached, const QString &name);
    AXResult<QStringList> parameterizedNames(AtSpiReader &reader, const AtSpiReached &reached);

    // --- Events -------------------------------------------------------------------------
    void drained(std::deque<AtSpiEventQueue::Event> events);
    void activeWindowChanged(quint32 window, int pid);
    // The window manager's notice about a client window, to the observers of its application.
    void windowNoticed(int pid, quint32 window, const QString &notification);
    // The accessible window of the application that is that client window, or nothing.
    std::optional<AXUIElement> windowElement(pid_t pid, quint32 window);
    // The application's accessible window of that title, else its active one.
    std::optional<AXUIElement> windowElement(pid_t pid, const QString &title);
    // The window `pick` (a reader, the application's accessible) gives of its application's.
    template <typename Pick>
    std::optional<AXUIElement> applicationWindow(pid_t pid, Pick pick);
    // Hands a window notice to the observers of its application registered for it.
    void postWindowNotice(int pid, const QString &notification,
                          const std::function<std::optional<AXUIElement>()> &window);

    std::unique_ptr<AtSpiDesktopState> m_state;
    std::unique_ptr<AtSpiTrust> m_trust;
    std::unique_ptr<X11WindowNotices> m_windowNotices;
    bool m_initialised = false;
    // libatspi started without reaching its bus: it never connects later, and any call into it
    // would end the program.
    bool m_startFailed = false;
    bool m_trusted = false;
    bool m_trustLogged = false;
    AtSpiObservers m_observers;
    AtSpiEventQueue m_events;
    pid_t m_activePid = 0;
    quint32 m_activeXWindow = 0;
};

}  // namespace Platform
