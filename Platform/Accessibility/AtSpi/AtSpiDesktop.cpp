// The AT-SPI back end's requests: admission (trust, busy programs, live applications) and the
// AXBackend calls over the interfaces' answers.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"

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

#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace Platform {

namespace {
int requestTimeoutMs() { return Configuration::shared()->atSpiTimeoutMs().value_or(250); }

bool processRuns(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// The element itself gone fails a request over several names, as one call would.
bool failsTheWholeRequest(AXError error) {
    return error == AXError::invalidUIElement || error == AXError::cannotComplete;
}

const Logger &atSpiDesktopLog() { return platformLogger(u"AtSpiDesktop"); }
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
    const Result<QString> trust = m_trust->isTrusted();
    const bool trusted = trust.hasValue();
    if (trusted != m_trusted || (!trusted && !m_initialised)) {
        if (trusted)
            atSpiDesktopLog().info("✅ %{public}s > accessibility is on", "isProcessTrusted()");
        else
            atSpiDesktopLog().error("❌ %{public}s > not trusted: %{public}s", "isProcessTrusted()",
                                    trust.error().description());
    }
    m_trusted = trusted;
    // libatspi cannot retry its start, so it starts at the first poll that finds the bus.
    if (trusted && !m_initialised) {
        if (atspi_init() > 1) {
            atSpiDesktopLog().error("❌ %{public}s > libatspi could not start", "isProcessTrusted()");
            m_trusted = false;
            return false;
        }
        atspi_set_timeout(requestTimeoutMs(), -1);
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

}  // namespace Platform

#include "moc_AtSpiDesktop.cpp"
