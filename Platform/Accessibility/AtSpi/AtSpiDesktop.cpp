// The AT-SPI back end: admission (trust, busy programs, live applications), the AXBackend calls
// over the interfaces' answers, and the events and window notices routed to observers.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"

#include "Platform/Accessibility/AXNotifications.h"
#include "Platform/Accessibility/AtSpi/AtSpiDesktopSearch_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiDesktopState_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiInterfaces_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiReader_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Accessibility/AtSpi/X11WindowNotices.h"
#include "Platform/Accessibility/AtSpi/impl/AtSpiElementReference.h"
#include "Platform/Accessibility/AtSpi/impl/AtSpiTrust.h"
#include "Platform/Accessibility/AtSpi/impl/X11AccessibilityBusAddress.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Workspace/X11/X11Workspace.h"

#include <QHash>
#include <QPair>

#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace Platform {

std::chrono::milliseconds atSpiRequestTimeout() {
    return std::chrono::milliseconds(Configuration::shared()->atSpiTimeoutMs().value_or(250));
}

namespace {
bool processRuns(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// The element itself gone fails a request over several names, as one call would.
bool failsTheWholeRequest(AXError error) {
    return error == AXError::invalidUIElement || error == AXError::cannotComplete;
}

const Logger &atSpiDesktopLog() { return platformLogger(u"AtSpiDesktop"); }

constexpr int ancestorDepth = 10;

// The notifications observers may register for; the window notices that AT-SPI lacks come
// from the window manager.
const QStringList &supportedNotifications() {
    static const QStringList names = applicationNotifications() + elementNotifications();
    return names;
}

// The design's notification for an AT-SPI event, or nothing.
std::optional<QString> notificationFor(const QString &type, int detail1, bool fromApplication) {
    if (type.startsWith(u"object:state-changed:focused"))
        return detail1 ? std::optional(QStringLiteral("AXFocusedUIElementChanged")) : std::nullopt;
    if (type.startsWith(u"object:text-changed") || type.startsWith(u"object:property-change:accessible-value"))
        return QStringLiteral("AXValueChanged");
    if (type.startsWith(u"object:text-caret-moved") || type.startsWith(u"object:text-selection-changed"))
        return QStringLiteral("AXSelectedTextChanged");
    if (type.startsWith(u"object:children-changed") || type.startsWith(u"object:bounds-changed"))
        return fromApplication ? QStringLiteral("AXResized") : QStringLiteral("AXLayoutChanged");
    return std::nullopt;
}

// One drain's routing of events to registrations, with the focus records they update.
class AtSpiEventRouting {
public:
    AtSpiEventRouting(AtSpiDesktopState &state, const AtSpiObservers &observers, pid_t activePid)
        : m_state(state), m_observers(observers), m_activePid(activePid) {}

    void route(pid_t pid, AtspiAccessible *source, const QString &notification);
    void post() const { m_deliveries.post(); }

private:
    // Whether a text or caret change tells of an editable element of the front application
    // that took the focus without saying so (GTK 4 sends no focus event); it is then recorded.
    bool tookFocusSilently(AtSpiReader &reader, const AXUIElement &element, const QString &notification,
                           AtspiAccessible *source);
    bool isWithin(AtSpiReader &reader, AtspiAccessible *source, const AXUIElement &registered);
    static bool isTextNotice(const QString &notification);
    // mayAsk: whether the program may be asked where the event's source lies.
    void offer(AtSpiReader &reader, const std::shared_ptr<AtSpiObserver> &observer, const AXUIElement &element,
               AtspiAccessible *source, const QString &name, bool mayAsk);

    AtSpiDesktopState &m_state;
    const AtSpiObservers &m_observers;
    pid_t m_activePid;
    AtSpiDeliveries m_deliveries;
    // Whether an event's source lies within a registered element.
    QHash<QPair<QString, QString>, bool> m_within;
};

void AtSpiEventRouting::route(pid_t pid, AtspiAccessible *source, const QString &notification) {
    AtSpiReader reader(m_state, pid);
    // A program left alone is not asked here either: its events reach only the registrations on
    // the application, which need no call. The calls made count as requests' do.
    const bool mayAsk = !m_state.applications.isLeftAlone(pid);
    const AXUIElement element = reader.handle(source);
    std::vector<QString> notifications{notification};
    if (notification == u"AXFocusedUIElementChanged") {
        m_state.focusRecords.insert_or_assign(pid, element);
        m_state.applications.takeStall(pid);
    } else if (mayAsk && (tookFocusSilently(reader, element, notification, source) ||
                          (pid == m_activePid && isTextNotice(notification) && m_state.applications.takeStall(pid)))) {
        // A host in front that stalled as its focus moved tells of its text: the focus it may not
        // have told in time is asked for again.
        notifications.insert(notifications.begin(), QStringLiteral("AXFocusedUIElementChanged"));
    }
    for (const QString &name : notifications)
        for (const std::shared_ptr<AtSpiObserver> &observer : m_observers.of(pid))
            offer(reader, observer, element, source, name, mayAsk);
}

void AtSpiEventRouting::offer(AtSpiReader &reader, const std::shared_ptr<AtSpiObserver> &observer,
                              const AXUIElement &element, AtspiAccessible *source, const QString &name, bool mayAsk) {
    for (const AtSpiObserver::Registration &registration : observer->registrations()) {
        if (registration.notification != name)
            continue;
        if (registration.onApplication) {
            m_deliveries.add(observer, element, name, registration.context);
            continue;
        }
        if (!mayAsk)
            continue;
        const QPair<QString, QString> key(registration.element.description(), element.description());
        auto found = m_within.find(key);
        if (found == m_within.end())
            found = m_within.insert(key, isWithin(reader, source, registration.element));
        if (*found)
            m_deliveries.add(observer, registration.element, name, registration.context);
    }
}

bool AtSpiEventRouting::isTextNotice(const QString &notification) {
    return notification == u"AXValueChanged" || notification == u"AXSelectedTextChanged";
}

bool AtSpiEventRouting::tookFocusSilently(AtSpiReader &reader, const AXUIElement &element, const QString &notification,
                                          AtspiAccessible *source) {
    const pid_t pid = reader.pid();
    if (pid != m_activePid || !isTextNotice(notification))
        return false;
    auto &records = m_state.focusRecords;
    if (const auto recorded = records.find(pid); recorded != records.end() && recorded->second == element)
        return false;
    try {
        if (!reader.hasState(source, ATSPI_STATE_FOCUSED) || !reader.hasState(source, ATSPI_STATE_EDITABLE))
            return false;
    } catch (const AtSpiFailure &) {
        return false;
    }
    records.insert_or_assign(pid, element);
    return true;
}

bool AtSpiEventRouting::isWithin(AtSpiReader &reader, AtspiAccessible *source, const AXUIElement &registered) {
    AtSpiAccessibleRef current = AtSpiAccessibleRef::share(source);
    for (int depth = 0; current && depth <= ancestorDepth; ++depth) {
        if (reader.handle(current.get()) == registered)
            return true;
        try {
            current = reader.parent(current.get());
        } catch (const AtSpiFailure &) {
            return false;
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<AtSpiDesktop> AtSpiDesktop::create(std::shared_ptr<X11Workspace> workspace, bool onXWayland) {
    return std::shared_ptr<AtSpiDesktop>(new AtSpiDesktop(std::move(workspace), onXWayland));
}

AtSpiDesktop::AtSpiDesktop(std::shared_ptr<X11Workspace> workspace, bool onXWayland)
    : m_state(std::make_unique<AtSpiDesktopState>(*this, workspace, onXWayland)),
      m_trust(std::make_unique<AtSpiTrust>()),
      m_events([this](std::deque<AtSpiEventQueue::Event> events) { drained(std::move(events)); }) {
    if (workspace) {
        connect(workspace.get(), &X11Workspace::activeWindowChanged, this, &AtSpiDesktop::activeWindowChanged);
        m_activeXWindow = workspace->activeWindow();
        m_windowNotices = std::make_unique<X11WindowNotices>(workspace);
        connect(
            m_windowNotices.get(), &X11WindowNotices::noticed, this,
            [this](int pid, quint32 window, const QString &notification) { windowNoticed(pid, window, notification); });
        if (const auto front = workspace->frontmostApplication())
            m_activePid = front->processIdentifier();
    }
    isProcessTrusted();
}

AtSpiDesktop::~AtSpiDesktop() = default;

void AtSpiDesktop::placeNativeWindows(std::shared_ptr<WindowOriginSource> origins, std::function<pid_t()> frontmost) {
    m_state->compositor = std::move(origins);
    m_state->compositorFront = std::move(frontmost);
    if (m_state->compositorFront)
        m_activePid = m_state->compositorFront();
}

void AtSpiDesktop::requestTrust() {
    atSpiDesktopLog().info("🔓 %{public}s > switching accessibility on", "requestTrust()");
    m_trust->requestTrust();
}

bool AtSpiDesktop::isProcessTrusted() {
    // A start that found no bus is not tried again: libatspi would take itself for started.
    if (m_startFailed)
        return false;
    const Result<QString> trust = m_trust->isTrusted();
    const bool trusted = trust.hasValue();
    // Polled every second until accessibility is on: a change is logged, and the first answer.
    const bool firstAnswer = !std::exchange(m_trustLogged, true);
    if (trusted != m_trusted || firstAnswer) {
        if (trusted)
            atSpiDesktopLog().info("✅ %{public}s > accessibility is on", "isProcessTrusted()");
        else
            atSpiDesktopLog().error("❌ %{public}s > not trusted: %{public}s", "isProcessTrusted()",
                                    trust.error().description());
    }
    m_trusted = trusted;
    // libatspi cannot retry its start, so it starts at the first poll that finds the bus.
    if (trusted && !m_initialised) {
        if (atspi_init() > 1 || !atspi_get_a11y_bus()) {
            atSpiDesktopLog().error(
                "❌ %{public}s > libatspi could not reach the accessibility bus; applications are followed "
                "once the program starts again",
                "isProcessTrusted()");
            m_startFailed = true;
            m_trusted = false;
            return false;
        }
        atspi_set_timeout(int(atSpiRequestTimeout().count()), -1);
        m_initialised = true;
        const std::shared_ptr<X11Workspace> &workspace = m_state->workspace;
        if (workspace && workspace->connection() && publishAccessibilityBusAddress(*workspace->connection(), *trust))
            atSpiDesktopLog().info(
                "📮 %{public}s > the X root window lacked the accessibility bus's address "
                "(AT_SPI_BUS) > put it there: Qt 5 programs started from now on join the bus",
                "isProcessTrusted()");
        m_events.startListening();
        // The programs already on the bus; later scans announce the changes.
        m_state->applications.rescan();
    }
    return m_trusted;
}

int AtSpiDesktop::requestCount() const { return m_state->requests; }

void AtSpiDesktop::forgetFocusRecords() { m_state->focusRecords.clear(); }

// --- Admission ------------------------------------------------------------------------------

AXError AtSpiDesktop::reach(const AXUIElement &element, AtSpiReached &reached) {
    if (!m_trusted || !m_initialised)
        return AXError::apiDisabled;
    const auto *reference = element.referenceAs<AtSpiElementReference>();
    if (!reference)
        return AXError::illegalArgument;
    reached.reference = reference;
    reached.pid = reference->pid();
    if (reference->kind() == AtSpiElementReference::Kind::systemWide)
        return AXError::success;
    // Our own bridge answers on this very thread, which is blocked in the request.
    if (reached.pid == ::getpid())
        return AXError::noValue;
    if (m_state->applications.isLeftAlone(reached.pid))
        return AXError::cannotComplete;
    if (reference->kind() == AtSpiElementReference::Kind::application) {
        reached.object = m_state->applications.root(reached.pid);
        reached.isApplication = true;
        if (!reached.object)
            return processRuns(reached.pid) ? AXError::noValue : AXError::invalidUIElement;
        return AXError::success;
    }
    reached.object = reference->accessible();
    reached.run = reference->kind() == AtSpiElementReference::Kind::textRun ? reference->run() : -1;
    return AXError::success;
}

template <typename Answer, typename Ask>
AXResult<Answer> AtSpiDesktop::request(const AXUIElement &element, Ask ask) {
    AtSpiReached reached;
    if (const AXError error = reach(element, reached); error != AXError::success)
        return {error, {}};
    AtSpiReader reader(*m_state, reached.pid);
    try {
        return ask(reader, reached);
    } catch (const AtSpiFailure &failure) {
        return {failure.error, {}};
    }
}

bool AtSpiDesktop::isOnBus(pid_t pid) { return m_trusted && m_initialised && m_state->applications.root(pid); }

void AtSpiDesktop::holdRequests(pid_t pid, std::chrono::milliseconds longest) {
    m_state->applications.hold(pid, longest);
}

void AtSpiDesktop::releaseRequests(pid_t pid) { m_state->applications.release(pid); }

// --- AXBackend ----------------------------------------------------------------------------

AXUIElement AtSpiDesktop::createSystemWide() { return AXUIElement(AtSpiElementReference::systemWide()); }

AXUIElement AtSpiDesktop::createApplication(pid_t pid) { return AXUIElement(AtSpiElementReference::application(pid)); }

AXAttributeValue AtSpiDesktop::systemWideAttribute(const QString &name) {
    if (name == u"AXRole")
        return QStringLiteral("AXSystemWide");
    if (name != u"AXFocusedApplication" && name != u"AXFocusedUIElement")
        throw unsupported();
    // On a Wayland session a native application may be in front, which the X server does not
    // know: the session's workspace tells.
    const std::shared_ptr<X11Workspace> &workspace = m_state->workspace;
    // Where the compositor says which application is in front, it is; on XWayland the session's
    // workspace also knows native applications that come to the front.
    const std::optional<RunningApplication> front = m_state->compositorFront ? std::nullopt
                                                    : m_state->onXWayland ? Workspace::shared()->frontmostApplication()
                                                    : workspace           ? workspace->frontmostApplication()
                                                                          : std::nullopt;
    const pid_t pid = m_state->compositorFront ? m_state->compositorFront() : front ? front->processIdentifier() : 0;
    if (pid <= 0)
        throw AtSpiFailure{AXError::noValue};
    AtspiAccessible *application = pid == ::getpid() ? nullptr : m_state->applications.root(pid);
    if (!application)
        throw AtSpiFailure{AXError::noValue};
    if (name == u"AXFocusedApplication")
        return AXUIElement(AtSpiElementReference::application(pid));
    if (m_state->applications.isLeftAlone(pid))
        throw AtSpiFailure{AXError::cannotComplete};
    // The request goes to the application in front.
    AtSpiReader frontReader(*m_state, pid);
    if (const auto focused = focusedElement(frontReader, application))
        return *focused;
    throw AtSpiFailure{AXError::noValue};
}

AXAttributeValue AtSpiDesktop::anyAttribute(AtSpiReader &reader, const AtSpiReached &reached, const QString &name) {
    return reached.object ? elementAttribute(reader, reached, name) : systemWideAttribute(name);
}

AXResult<AXAttributeValue> AtSpiDesktop::copyAttributeValue(const AXUIElement &element, const QString &name) {
    return request<AXAttributeValue>(element, [&](AtSpiReader &reader, const AtSpiReached &reached) {
        return AXResult<AXAttributeValue>{AXError::success, anyAttribute(reader, reached, name)};
    });
}

AXResult<std::vector<AXAttributeValue>> AtSpiDesktop::copyMultipleAttributeValues(const AXUIElement &element,
                                                                                  const QStringList &names) {
    using Values = std::vector<AXAttributeValue>;
    return request<Values>(element, [&](AtSpiReader &reader, const AtSpiReached &reached) -> AXResult<Values> {
        Values values;
        for (const QString &name : names) {
            try {
                values.push_back(anyAttribute(reader, reached, name));
            } catch (const AtSpiFailure &failure) {
                if (failsTheWholeRequest(failure.error))
                    throw;
                values.emplace_back(AXErrorEntry{failure.error});
            }
        }
        return {AXError::success, std::move(values)};
    });
}

AXResult<AXAttributeValue> AtSpiDesktop::copyParameterizedAttributeValue(const AXUIElement &element,
                                                                         const QString &name,
                                                                         const AXAttributeValue &parameter) {
    using Answer = AXResult<AXAttributeValue>;
    return request<AXAttributeValue>(element, [&](AtSpiReader &reader, const AtSpiReached &reached) -> Answer {
        if (!reached.object)
            return {AXError::parameterizedAttributeUnsupported, {}};
        return {AXError::success, elementParameterized(reader, reached, name, parameter)};
    });
}

AXError AtSpiDesktop::setAttributeValue(const AXUIElement &element, const QString &name,
                                        const AXAttributeValue &value) {
    return request<bool>(element,
                         [&](AtSpiReader &reader, const AtSpiReached &reached) -> AXResult<bool> {
                             if (!reached.object)
                                 return {AXError::attributeUnsupported, false};
                             elementWrite(reader, reached, name, value);
                             return {AXError::success, true};
                         })
        .error;
}

AXError AtSpiDesktop::performAction(const AXUIElement &element, const QString &) {
    return request<bool>(element,
                         [](AtSpiReader &, const AtSpiReached &) {
                             return AXResult<bool>{AXError::actionUnsupported, false};
                         })
        .error;
}

AXError AtSpiDesktop::scrollToMakeVisible(const AXUIElement &element, TextRange range) {
    return request<bool>(element,
                         [&](AtSpiReader &reader, const AtSpiReached &reached) -> AXResult<bool> {
                             if (!reached.object)
                                 return {AXError::illegalArgument, false};
                             scrollText(reader, reached, range);
                             return {AXError::success, true};
                         })
        .error;
}

AXResult<QStringList> AtSpiDesktop::copyAttributeNames(const AXUIElement &element) {
    static const QStringList candidates = {QStringLiteral("AXRole"),
                                           QStringLiteral("AXSubrole"),
                                           QStringLiteral("AXParent"),
                                           QStringLiteral("AXChildren"),
                                           QStringLiteral("AXWindow"),
                                           QStringLiteral("AXTopLevelUIElement"),
                                           QStringLiteral("AXPosition"),
                                           QStringLiteral("AXSize"),
                                           QStringLiteral("AXTitle"),
                                           QStringLiteral("AXDescription"),
                                           QStringLiteral("AXIdentifier"),
                                           QStringLiteral("AXEnabled"),
                                           QStringLiteral("AXFocused"),
                                           QStringLiteral("AXValue"),
                                           QStringLiteral("AXNumberOfCharacters"),
                                           QStringLiteral("AXSelectedTextRange"),
                                           QStringLiteral("AXSelectedText"),
                                           QStringLiteral("AXCaretOffset"),
                                           QStringLiteral("AXWindows"),
                                           QStringLiteral("AXFocusedUIElement"),
                                           QStringLiteral("AXFocusedWindow"),
                                           QStringLiteral("AXMinimized"),
                                           QStringLiteral("AXFocusedApplication"),
                                           QStringLiteral("AXStartTextMarker"),
                                           QStringLiteral("AXEndTextMarker"),
                                           QStringLiteral("AXSelectedTextMarkerRange")};
    return request<QStringList>(element, [&](AtSpiReader &reader, const AtSpiReached &reached) {
        QStringList names;
        for (const QString &name : candidates) {
            try {
                anyAttribute(reader, reached, name);
                names.append(name);
            } catch (const AtSpiFailure &failure) {
                if (failure.error == AXError::noValue)
                    names.append(name);
                else if (failsTheWholeRequest(failure.error))
                    throw;
            }
        }
        return AXResult<QStringList>{AXError::success, names};
    });
}

AXResult<QStringList> AtSpiDesktop::parameterizedNames(AtSpiReader &reader, const AtSpiReached &reached) {
    QStringList names;
    try {
        if (reached.run >= 0 || reader.hasHypertext(reached.object))
            names = {QStringLiteral("AXIndexForTextMarker"), QStringLiteral("AXTextMarkerForIndex"),
                     QStringLiteral("AXTextMarkerRangeForUIElement"), QStringLiteral("AXStringForTextMarkerRange"),
                     QStringLiteral("AXBoundsForTextMarkerRange")};
        reader.textOf(reached.object);
    } catch (const AtSpiFailure &failure) {
        return {failure.error == AXError::attributeUnsupported ? AXError::success : failure.error, names};
    }
    names << QStringLiteral("AXStringForRange") << QStringLiteral("AXAttributedStringForRange")
          << QStringLiteral("AXBoundsForRange");
    // Runs answer no lines of their own.
    if (reached.run < 0)
        names << QStringLiteral("AXLineForIndex") << QStringLiteral("AXRangeForLine");
    return {AXError::success, names};
}

AXResult<QStringList> AtSpiDesktop::copyParameterizedAttributeNames(const AXUIElement &element) {
    return request<QStringList>(element, [&](AtSpiReader &reader, const AtSpiReached &reached) {
        return reached.object ? parameterizedNames(reader, reached) : AXResult<QStringList>{};
    });
}

AXResult<pid_t> AtSpiDesktop::getPid(const AXUIElement &element) {
    return request<pid_t>(element, [](AtSpiReader &reader, const AtSpiReached &reached) -> AXResult<pid_t> {
        if (!reached.object)
            return {AXError::illegalArgument, 0};
        // The element's program must still own its bus name. libatspi answers facts like the
        // role from its cache (GTK 3 sends them along): the bus itself is asked.
        GError *error = nullptr;
        atspi_accessible_get_process_id(reached.object, &error);
        reader.check(error);
        return {AXError::success, reached.pid};
    });
}

AXResult<uint32_t> AtSpiDesktop::getWindow(const AXUIElement &element) {
    return request<uint32_t>(element, [](AtSpiReader &reader, const AtSpiReached &reached) -> AXResult<uint32_t> {
        if (!reached.object || reached.isApplication)
            return {AXError::noValue, 0};
        const AtSpiAccessibleRef window = reader.windowOf(reached.object);
        const std::optional<uint32_t> number = window ? reader.windowNumber(window.get()) : std::nullopt;
        return number ? AXResult<uint32_t>{AXError::success, *number} : AXResult<uint32_t>{AXError::noValue, 0};
    });
}

// Markers are packed locally, like the simulated desktop's.
AXTextMarkerRange AtSpiDesktop::createTextMarkerRange(const AXTextMarker &start, const AXTextMarker &end) {
    return packTextMarkerRange(start, end);
}

std::optional<AXTextMarker> AtSpiDesktop::copyStartMarker(const AXTextMarkerRange &range) {
    const auto markers = unpackTextMarkerRange(range);
    return markers ? std::optional(markers->first) : std::nullopt;
}

std::optional<AXTextMarker> AtSpiDesktop::copyEndMarker(const AXTextMarkerRange &range) {
    const auto markers = unpackTextMarkerRange(range);
    return markers ? std::optional(markers->second) : std::nullopt;
}

AXResult<AXObserverRef> AtSpiDesktop::createObserver(pid_t pid, AXObserverCallback callback) {
    if (!m_trusted || !m_initialised)
        return {AXError::apiDisabled, nullptr};
    const auto registrar = [weak = weak_from_this()](AtSpiObserver &observer, const AXUIElement &element,
                                                     const QString &notification, void *context) {
        const std::shared_ptr<AtSpiDesktop> desktop = weak.lock();
        return desktop ? desktop->addObserverNotification(observer, element, notification, context)
                       : AXError::invalidUIElementObserver;
    };
    auto observer = std::make_shared<AtSpiObserver>(registrar, pid, callback);
    m_observers.add(observer);
    return {AXError::success, observer};
}

// Events of the accessibility bus, routed to the observers that registered for them: the
// drained queue (AtSpiEventQueue) and the window manager's change of the active window.
void AtSpiDesktop::drained(std::deque<AtSpiEventQueue::Event> events) {
    AtSpiEventRouting routing(*m_state, m_observers, m_activePid);
    bool membershipChanged = false;
    for (const AtSpiEventQueue::Event &event : events) {
        const AtspiObject *object = ATSPI_OBJECT(event.source.get());
        const QString busName = QString::fromUtf8(object->app ? object->app->bus_name : nullptr);
        const bool fromApplication = qstrcmp(object->path, applicationRootPath) == 0;
        // The registry's root announces programs that join or leave the bus.
        if (fromApplication && event.type.startsWith(u"object:children-changed") &&
            !m_state->applications.knowsBusName(busName)) {
            membershipChanged = true;
            continue;
        }
        const std::optional<pid_t> pid = m_state->applications.pidOfBusName(busName);
        if (!pid)
            continue;
        const std::optional<QString> notification = notificationFor(event.type, event.detail1, fromApplication);
        if (!notification)
            continue;
        atSpiDesktopLog().debug("🔔 %{public}s > %{public}s from pid %d", "drain()", event.type, *pid);
        routing.route(*pid, event.source.get(), *notification);
    }
    if (membershipChanged)
        m_state->applications.rescan();
    m_observers.forgetReleased();
    routing.post();
}

void AtSpiDesktop::compositorFocusChanged(int pid) {
    if (pid > 0)
        m_activePid = pid;
}

void AtSpiDesktop::activeWindowChanged(quint32 window, int pid) {
    // The window manager clears the active window while the focus passes from one window to
    // the next; the change is from the window that was active before.
    if (window == 0)
        return;
    const bool sameApplication = pid > 0 && pid == m_activePid && window != m_activeXWindow;
    m_activePid = pid;
    m_activeXWindow = window;
    if (!sameApplication || !m_trusted || !m_initialised)
        return;
    // Another window of the application in front: its observers hear of it from the window manager.
    const AXUIElement application(AtSpiElementReference::application(pid));
    for (const std::shared_ptr<AtSpiObserver> &observer : m_observers.of(pid))
        for (const AtSpiObserver::Registration &registration : observer->registrations())
            if (registration.notification == u"AXFocusedWindowChanged" && registration.onApplication)
                observer->post(application, registration.notification, registration.context);
}

AXError AtSpiDesktop::addObserverNotification(AtSpiObserver &observer, const AXUIElement &element,
                                              const QString &notification, void *context) {
    AtSpiReached reached;
    if (const AXError error = reach(element, reached); error != AXError::success)
        return error;
    if (!reached.object || reached.pid != observer.pid())
        return AXError::illegalArgument;
    if (!supportedNotifications().contains(notification))
        return AXError::notificationUnsupported;
    for (const AtSpiObserver::Registration &registration : observer.registrations())
        if (registration.element == element && registration.notification == notification)
            return AXError::notificationAlreadyRegistered;
    observer.registrations().push_back({element, notification, context, reached.isApplication});
    return AXError::success;
}

// Window notices from the window manager, handed to observers as the accessible window.
template <typename Pick>
std::optional<AXUIElement> AtSpiDesktop::applicationWindow(pid_t pid, Pick pick) {
    AtSpiReached reached;
    if (reach(createApplication(pid), reached) != AXError::success || !reached.object)
        return std::nullopt;
    AtSpiReader reader(*m_state, pid);
    try {
        if (const AtSpiAccessibleRef window = pick(reader, reached.object))
            return reader.handle(window.get());
    } catch (const AtSpiFailure &) {}
    return std::nullopt;
}

std::optional<AXUIElement> AtSpiDesktop::windowElement(pid_t pid, quint32 window) {
    return applicationWindow(pid, [&](AtSpiReader &reader, AtspiAccessible *application) {
        for (const AtSpiAccessibleRef &candidate : reader.children(application))
            if (reader.windowNumber(candidate.get()) == window)
                return candidate;
        return AtSpiAccessibleRef();
    });
}

std::optional<AXUIElement> AtSpiDesktop::windowElement(pid_t pid, const QString &title) {
    return applicationWindow(pid, [&](AtSpiReader &reader, AtspiAccessible *application) {
        for (const AtSpiAccessibleRef &candidate : reader.children(application))
            if (reader.name(candidate.get()) == title)
                return candidate;
        return reader.activeWindow(application);
    });
}

void AtSpiDesktop::windowNoticed(int pid, quint32 window, const QString &notification) {
    postWindowNotice(pid, notification, [&] { return windowElement(pid, window); });
}

void AtSpiDesktop::compositorWindowNoticed(int pid, const QString &title, const QString &notification) {
    postWindowNotice(pid, notification, [&] { return windowElement(pid, title); });
}

void AtSpiDesktop::postWindowNotice(int pid, const QString &notification,
                                    const std::function<std::optional<AXUIElement>()> &window) {
    if (!m_trusted || !m_initialised)
        return;
    std::optional<std::optional<AXUIElement>> element;  // looked up once, when someone listens
    for (const std::shared_ptr<AtSpiObserver> &observer : m_observers.of(pid)) {
        for (const AtSpiObserver::Registration &registration : observer->registrations()) {
            if (registration.notification != notification)
                continue;
            if (!element) {
                element = window();
                if (!*element)
                    atSpiDesktopLog().debug("%{public}s > no accessible window of pid %d for %{public}s",
                                            "postWindowNotice()", pid, notification);
            }
            if (!*element)
                return;
            if (registration.onApplication || registration.element == **element)
                observer->post(**element, notification, registration.context);
        }
    }
}

}  // namespace Platform

#include "moc_AtSpiDesktop.cpp"
