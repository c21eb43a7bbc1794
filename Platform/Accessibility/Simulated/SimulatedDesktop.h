#pragma once

#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/AXBackendObserver.h"
#include "Platform/Workspace/RunningApplication.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Platform {

struct SimulatedNode;
class SimulatedObserver;
class SimulatedTree;

// A desktop of scriptable host applications held in memory: element trees with frames,
// laid-out text, selections, web areas with text markers, notifications, trust and failures.
// It answers the accessibility interface as real hosts do, so the library above it can be
// exercised without a desktop session. Safe to call from any thread.
class SimulatedDesktop : public QObject, public AXBackend, public std::enable_shared_from_this<SimulatedDesktop> {
    Q_OBJECT
public:
    static std::shared_ptr<SimulatedDesktop> create();
    ~SimulatedDesktop() override;

    // --- Applications -------------------------------------------------------------------
    struct ApplicationFacts {
        pid_t pid = 0;
        std::optional<QString> bundleIdentifier;
        std::optional<QString> name;
        bool finishedLaunching = true;
        bool hidden = false;
    };
    // Starts an application (ending one that runs under the same pid) and gives its
    // application element. Its running-application handle is new.
    AXUIElement launchApplication(const ApplicationFacts &facts);
    std::optional<RunningApplication> runningApplication(pid_t pid) const;
    std::optional<RunningApplication> frontmostApplication() const;
    std::vector<RunningApplication> runningApplications() const;
    // Brings the application to the front and sends the workspace's activation notice.
    void activate(pid_t pid);
    // Sends an activation notice without changing the front: a stale one, or one without application.
    void postActivation(std::optional<pid_t> pid);
    // The application is ready and reachable: posts the joined notice (axApplicationJoinedNotice).
    void finishLaunching(pid_t pid);
    void setHidden(pid_t pid, bool hidden);
    // Ends the process: its elements answer invalidUIElement from now on; posts the left notice.
    void quit(pid_t pid);

    // --- Building trees (posts nothing) -------------------------------------------------
    AXUIElement addWindow(const AXUIElement &application, uint32_t windowNumber, const QRectF &frame);
    // A new last child of `parent`; an empty role leaves the element without one.
    AXUIElement addElement(const AXUIElement &parent, const QString &role);
    void setAttribute(const AXUIElement &element, const QString &attribute, const AXAttributeValue &value);
    void setFrame(const AXUIElement &element, const QRectF &frame);
    // Gives the element text: "AXValue", a selection and, with a frame, a layout.
    void setText(const AXUIElement &element, const QString &text);
    void setActions(const AXUIElement &element, const QStringList &actions);
    void setScrollOffset(const AXUIElement &element, double offset);
    // Shapes that real hosts get wrong: another parent (a loop is allowed) and an extra child entry.
    void setParent(const AXUIElement &element, const std::optional<AXUIElement> &parent);
    void appendChild(const AXUIElement &parent, const AXUIElement &child);
    // The size of one character cell of laid-out text (8 x 16 unless set).
    void setCellSize(QSizeF size);
    // Gives an element a name that fixtures and tests find it by.
    void nameElement(const AXUIElement &element, const QString &name);
    std::optional<AXUIElement> element(const QString &name) const;

    // --- Host behaviour: each change posts what a real host posts -----------------------
    void changeValue(const AXUIElement &element, const QString &text);  // "AXValueChanged"
    void selectText(const AXUIElement &element, TextRange range);       // "AXSelectedTextChanged"
    void selectTextMarkers(const AXUIElement &webArea, int64_t startIndex,
                           int64_t endIndex);                    // "AXSelectedTextChanged"
    void focusElement(const AXUIElement &element);               // "AXFocusedUIElementChanged"
    void moveWindow(const AXUIElement &window, QPointF origin);  // "AXWindowMoved"
    void resizeWindow(const AXUIElement &window, QSizeF size);   // "AXWindowResized"
    void miniaturizeWindow(const AXUIElement &window);           // "AXWindowMiniaturized"
    // Posts any notification about the element to the observers of its application.
    void postNotification(const AXUIElement &element, const QString &notification);

    // --- Keys: what the focused element of the frontmost application does with them ------
    // Only an element with text of its own takes keys; each call answers false, changing
    // nothing, when there is none. Characters are user-perceived ones.
    // Replaces the selection and puts the caret after the text ("AXValueChanged", then
    // "AXSelectedTextChanged").
    bool typeText(const QString &text);
    // Removes the selection, or the character before the caret ("AXValueChanged", then
    // "AXSelectedTextChanged"; nothing at the start of the text).
    bool deleteBackward();
    // An arrow press: moves the caret one character (a selection collapses to its side), or
    // with extend moves the selection's end; Shift+Left on a caret grows the selection
    // backwards ("AXSelectedTextChanged").
    bool pressArrow(bool forward, bool extend);
    // The selected text of that element; nothing without a selection.
    std::optional<QString> focusedSelectedText();

    // --- A scripted session (a fixture's "script") --------------------------------------
    struct ScriptStep {
        std::chrono::milliseconds after{0};  // after the step before; the first after the replay starts
        std::function<void(SimulatedDesktop &)> act;
    };
    void setScript(std::vector<ScriptStep> steps);
    // Plays the script on TaskClock::shared() on this object's thread, then calls done (at once
    // without a script). Main thread.
    void replayScript(std::function<void()> done);

    // --- Test controls ------------------------------------------------------------------
    void setTrusted(bool trusted);
    // How often requestTrust() was called; the simulated desktop never changes its trust for it.
    int trustRequestCount() const;
    // Requests for this attribute, parameterised attribute, action or notification of the
    // element answer `error`: only those with that parameter when one is given, and only after
    // `spared` of them went through (a host that fails now and then). AXError::success removes
    // the injection.
    void injectError(const AXUIElement &element, const QString &name, AXError error,
                     const std::optional<AXAttributeValue> &parameter = std::nullopt, int spared = 0);
    // Bounds of exactly that range of the element ("AXBoundsForRange", or through markers for a
    // web area) answer `bounds`: shapes a fixed-cell layout never gives, such as line-wide or
    // tall rectangles. Nothing gives the layout's own again.
    void overrideBounds(const AXUIElement &element, TextRange range, const std::optional<QRectF> &bounds);
    // Writes that would give the element the focus succeed but leave it where it is, as in a
    // window that has not got the keyboard back; focusElement still moves it.
    void refuseFocusWrites(const AXUIElement &element, bool refused);
    // Hosts that answer a write as done without doing it as asked.
    enum class WriteFault {
        none,
        // Selection and caret writes answer success and change nothing.
        ignoresCaretMoves,
        // Selection writes select, but the caret stays: typing replaces the selection at the caret.
        caretStaysBehind,
        // Typing and text writes answer success and change nothing.
        dropsWrites,
        // Typing replaces the range one character after the selection.
        writesElsewhere,
        // The application ends at the first typed text, before taking it.
        quitsWhileWriting,
    };
    void setWriteFault(const AXUIElement &element, WriteFault fault);
    // Requests made since the last reset: all of them, or those for one element and name
    // (getPid and getWindow count under "getPid" and "getWindow").
    int requestCount() const;
    int requestCount(const AXUIElement &element, const QString &name) const;
    void resetRequestCounts();

    // --- AXBackend ----------------------------------------------------------------------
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
    // Moves the element's own scroll offset until the range's lines lie inside its frame;
    // counted under "scrollToMakeVisible". illegalArgument for a range outside its laid-out text.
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

    // For SimulatedObserver.
    AXError addObserverNotification(SimulatedObserver &observer, const AXUIElement &element,
                                    const QString &notification, void *context);

Q_SIGNALS:
    // The workspace's activation notice; the application may be missing.
    void applicationActivated(std::optional<Platform::RunningApplication> application);

private:
    SimulatedDesktop();

    // A notification on its way to one observer registration.
    struct Delivery {
        std::shared_ptr<SimulatedObserver> observer;
        AXUIElement element;
        QString notification;
        void *context;
    };
    using Lock = std::unique_lock<std::recursive_mutex>;

    // Everything below runs with m_mutex held.
    void removeApplication(pid_t pid);
    void countRequest(const AXUIElement &element, const QString &name);
    // The checks every element request makes first, trust and a live element; counts one
    // request. `found` is null for the system-wide element.
    AXError reach(const AXUIElement &element, const SimulatedNode *&found);
    // Counts the request and makes its checks: reach(), then the errors injected for it on the
    // element (on the system-wide one when `found` is null).
    AXError admit(const AXUIElement &element, const QString &request, const SimulatedNode *&found);
    // The same for requests only an application's element answers; the system-wide element
    // gets systemWideError.
    AXError admitNode(const AXUIElement &element, const QString &request, AXError systemWideError,
                      const SimulatedNode *&found, const AXAttributeValue *parameter = nullptr);
    // An attribute of a reached element (null: the system-wide one), injected errors first.
    AXResult<AXAttributeValue> readAttribute(const SimulatedNode *found, const QString &attribute);
    std::optional<AXError> injected(uint64_t node, const QString &name, const AXAttributeValue *parameter = nullptr);
    AXError writeAttribute(SimulatedNode &node, const QString &attribute, const AXAttributeValue &value,
                           std::vector<Delivery> &deliveries);
    // What a host posts, collected under the lock and sent after it is released.
    void collectDeliveries(const SimulatedNode &node, const QString &notification, std::vector<Delivery> &deliveries);
    void send(std::vector<Delivery> deliveries);
    // A host's change to one element: made under the lock, then its notification sent.
    void changeAndPost(const AXUIElement &element, const QString &notification,
                       const std::function<void(SimulatedNode &)> &change);
    void setFocus(SimulatedNode &target, std::vector<Delivery> &deliveries);
    // The focused element of the frontmost application when it has text of its own.
    SimulatedNode *focusedTextNode();
    // Runs a key's change on the focused text element and posts the notifications it names.
    bool keyChange(const std::function<QStringList(SimulatedNode &)> &change);

    mutable std::recursive_mutex m_mutex;
    std::unique_ptr<SimulatedTree> m_tree;
    QHash<QString, uint64_t> m_names;
    bool m_trusted = true;
    struct Injection {
        std::optional<AXAttributeValue> parameter;
        AXError error;
        int spared;
    };
    QHash<QPair<uint64_t, QString>, std::vector<Injection>> m_injectedErrors;
    QHash<QPair<uint64_t, QString>, int> m_requestCounts;
    QSet<uint64_t> m_focusRefused;
    QHash<uint64_t, WriteFault> m_writeFaults;
    int m_requestTotal = 0;
    int m_trustRequests = 0;
    AXBackendObservers<SimulatedObserver> m_observers;
    std::vector<ScriptStep> m_script;
};

}  // namespace Platform
