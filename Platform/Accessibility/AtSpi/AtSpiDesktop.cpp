// The AT-SPI back end's requests: admission (trust, busy programs, live applications), element
// handles and the AXBackend calls that wrap the attribute code.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"

#include "Platform/Accessibility/AtSpi/AtSpiElementReference.h"
#include "Platform/Accessibility/AtSpi/AtSpiErrors.h"
#include "Platform/Accessibility/AtSpi/AtSpiObserver.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiTrust.h"
#include "Platform/Accessibility/AtSpi/X11WindowNotices.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Workspace/X11/X11Workspace.h"

#include <QCoreApplication>

#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace Platform {

namespace {
// A program that let a request time out is not asked again for this long.
constexpr auto busyPause = std::chrono::seconds(2);
constexpr auto rescanInterval = std::chrono::milliseconds(500);

int requestTimeoutMs() { return Configuration::shared()->atSpiTimeoutMs().value_or(250); }

bool processRuns(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

const Logger &atSpiDesktopLog() { return platformLogger(u"AtSpiDesktop"); }
}  // namespace

std::shared_ptr<AtSpiDesktop> AtSpiDesktop::create(std::shared_ptr<X11Workspace> workspace) {
    return std::shared_ptr<AtSpiDesktop>(new AtSpiDesktop(std::move(workspace)));
}

AtSpiDesktop::AtSpiDesktop(std::shared_ptr<X11Workspace> workspace)
    : m_workspace(std::move(workspace)), m_trust(std::make_unique<AtSpiTrust>()) {
    if (m_workspace) {
        connect(m_workspace.get(), &X11Workspace::activeWindowChanged, this, &AtSpiDesktop::activeWindowChanged);
        m_activeXWindow = m_workspace->activeWindow();
        m_windowNotices = std::make_unique<X11WindowNotices>(m_workspace);
        connect(
            m_windowNotices.get(), &X11WindowNotices::noticed, this,
            [this](int pid, quint32 window, const QString &notification) { windowNoticed(pid, window, notification); });
        if (const auto front = m_workspace->frontmostApplication())
            m_activePid = front->processIdentifier();
    }
    isProcessTrusted();
}

AtSpiDesktop::~AtSpiDesktop() {
    if (m_listener)
        stopListening();
    for (const QueuedEvent &event : m_queue)
        g_object_unref(event.source);
    for (AtspiAccessible *application : std::as_const(m_applications))
        g_object_unref(application);
}

void AtSpiDesktop::requestTrust() {
    atSpiDesktopLog().info("🔓 %{public}s > switching accessibility on", "requestTrust()");
    m_trust->requestTrust();
}

bool AtSpiDesktop::isProcessTrusted() {
    const Result<void> trust = m_trust->isTrusted();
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
        startListening();
        // The programs already on the bus; later scans announce the changes.
        rescanApplications();
    }
    return m_trusted;
}

// --- Admission ------------------------------------------------------------------------------

void AtSpiDesktop::check(GError *error) {
    ++m_requests;
    if (!error)
        return;
    const QString message = QString::fromUtf8(error->message);
    g_error_free(error);
    const AXError code = axErrorForAtSpiMessage(message);
    atSpiDesktopLog().debug("%{public}s > %{public}s: %d", "request", message, int(code));
    if (code == AXError::cannotComplete && m_currentPid > 0) {
        atSpiDesktopLog().error("❌ %{public}s > pid %d did not answer in time; leaving it alone for 2 s", "request",
                                m_currentPid);
        m_busyUntil.insert(m_currentPid, TaskClock::shared()->now() + busyPause);
    }
    if (code == AXError::invalidUIElement && m_currentPid > 0) {
        if (AtspiAccessible *stale = m_applications.take(m_currentPid))
            g_object_unref(stale);
    }
    throw AtSpiFailure{code};
}

AXError AtSpiDesktop::reach(const AXUIElement &element, Reached &reached) {
    if (!m_trusted || !m_initialised)
        return AXError::apiDisabled;
    const auto *reference = element.referenceAs<AtSpiElementReference>();
    if (!reference)
        return AXError::illegalArgument;
    reached.reference = reference;
    reached.pid = reference->pid();
    m_currentPid = reached.pid;
    if (reference->kind() == AtSpiElementReference::Kind::systemWide)
        return AXError::success;
    // Our own bridge answers on this very thread, which is blocked in the request.
    if (reached.pid == ::getpid())
        return AXError::noValue;
    if (isLeftAlone(reached.pid))
        return AXError::cannotComplete;
    if (reference->kind() == AtSpiElementReference::Kind::application) {
        reached.object = applicationObject(reached.pid);
        reached.isApplication = true;
        if (!reached.object)
            return processRuns(reached.pid) ? AXError::noValue : AXError::invalidUIElement;
        return AXError::success;
    }
    reached.object = reference->accessible();
    reached.run = reference->kind() == AtSpiElementReference::Kind::textRun ? reference->run() : -1;
    return AXError::success;
}

bool AtSpiDesktop::isLeftAlone(pid_t pid) {
    const auto now = TaskClock::shared()->now();
    for (QHash<pid_t, std::chrono::steady_clock::time_point> *until : {&m_busyUntil, &m_heldUntil}) {
        if (const auto found = until->constFind(pid); found != until->constEnd()) {
            if (now < *found)
                return true;
            until->erase(found);
        }
    }
    return false;
}

AtSpiDesktop::Reached AtSpiDesktop::within(const AXUIElement &element) {
    Reached reached;
    const auto *reference = element.referenceAs<AtSpiElementReference>();
    if (!reference)
        return reached;
    reached.reference = reference;
    reached.pid = reference->pid();
    if (reference->kind() == AtSpiElementReference::Kind::application) {
        reached.object = applicationObject(reached.pid);
        reached.isApplication = true;
    } else {
        reached.object = reference->accessible();
        reached.run = reference->kind() == AtSpiElementReference::Kind::textRun ? reference->run() : -1;
    }
    return reached;
}

AtspiAccessible *AtSpiDesktop::applicationObject(pid_t pid) {
    if (AtspiAccessible *known = m_applications.value(pid))
        return known;
    if (TaskClock::shared()->now() - m_lastRescan >= rescanInterval)
        rescanApplications();
    return m_applications.value(pid);
}

void AtSpiDesktop::rescanApplications() {
    m_lastRescan = TaskClock::shared()->now();
    const GOwned<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop)
        return;
    GError *error = nullptr;
    const int count = atspi_accessible_get_child_count(desktop.get(), &error);
    ++m_requests;
    if (error) {
        g_error_free(error);
        return;
    }
    for (AtspiAccessible *stale : std::as_const(m_applications))
        g_object_unref(stale);
    m_applications.clear();
    m_busPids.clear();
    for (int index = 0; index < count; ++index) {
        GOwned<AtspiAccessible> application(atspi_accessible_get_child_at_index(desktop.get(), index, &error));
        ++m_requests;
        if (error || !application) {
            g_clear_error(&error);
            continue;
        }
        const pid_t pid = pid_t(atspi_accessible_get_process_id(application.get(), &error));
        ++m_requests;
        if (error || pid <= 0) {
            g_clear_error(&error);
            continue;
        }
        m_busPids.insert(QString::fromUtf8(ATSPI_OBJECT(application.get())->app->bus_name), pid);
        m_applications.insert(pid, application.release());
    }
    announceMembership();
}

void AtSpiDesktop::announceMembership() {
    const QList<pid_t> listed = m_applications.keys();
    const QSet<pid_t> present(listed.begin(), listed.end());
    const bool first = !std::exchange(m_scanned, true);
    const QSet<pid_t> joined = first ? QSet<pid_t>() : present - m_members;
    const QSet<pid_t> left = first ? QSet<pid_t>() : m_members - present;
    m_members = present;
    for (const pid_t pid : left) {
        m_focusRecords.erase(pid);
        m_toolkits.remove(pid);
        m_busyUntil.remove(pid);
        m_heldUntil.remove(pid);
    }
    // Scans run inside requests: the notices go out once the request is over.
    const auto post = [this](const QString &name, pid_t pid) {
        QMetaObject::invokeMethod(
            this,
            [name, pid] {
                NotificationCenter::defaultCenter().post(name, {{QStringLiteral("pid"), int(pid)}});
            },
            Qt::QueuedConnection);
    };
    for (const pid_t pid : joined)
        if (pid != ::getpid())
            post(axApplicationJoinedNotice(), pid);
    for (const pid_t pid : left)
        if (pid != ::getpid())
            post(axApplicationLeftNotice(), pid);
}

void AtSpiDesktop::holdRequests(pid_t pid, std::chrono::milliseconds longest) {
    if (pid > 0)
        m_heldUntil.insert(pid, TaskClock::shared()->now() + longest);
}

void AtSpiDesktop::releaseRequests(pid_t pid) { m_heldUntil.remove(pid); }

bool AtSpiDesktop::isOnBus(pid_t pid) { return m_trusted && m_initialised && applicationObject(pid); }

std::optional<pid_t> AtSpiDesktop::pidOfBusName(const QString &busName) {
    if (const auto known = m_busPids.constFind(busName); known != m_busPids.constEnd())
        return *known;
    if (TaskClock::shared()->now() - m_lastRescan >= rescanInterval)
        rescanApplications();
    const auto found = m_busPids.constFind(busName);
    return found == m_busPids.constEnd() ? std::nullopt : std::optional(*found);
}

AXUIElement AtSpiDesktop::handle(pid_t pid, AtspiAccessible *accessible) const {
    if (qstrcmp(ATSPI_OBJECT(accessible)->path, applicationRootPath) == 0)
        return AXUIElement(AtSpiElementReference::application(pid));
    return AXUIElement(AtSpiElementReference::object(pid, accessible));
}

// --- AXBackend ----------------------------------------------------------------------------

AXUIElement AtSpiDesktop::createSystemWide() { return AXUIElement(AtSpiElementReference::systemWide()); }

AXUIElement AtSpiDesktop::createApplication(pid_t pid) { return AXUIElement(AtSpiElementReference::application(pid)); }

AXResult<AXAttributeValue> AtSpiDesktop::copyAttributeValue(const AXUIElement &element, const QString &name) {
    Reached reached;
    if (const AXError error = reach(element, reached); error != AXError::success)
        return {error, {}};
    try {
        return {AXError::success, reached.object ? attribute(reached, name) : systemWideAttribute(name)};
    } catch (const AtSpiFailure &failure) {
        return {failure.error, {}};
    }
}

AXResult<std::vector<AXAttributeValue>> AtSpiDesktop::copyMultipleAttributeValues(const AXUIElement &element,
                                                                                  const QStringList &names) {
    Reached reached;
    if (const AXError error = reach(element, reached); error != AXError::success)
        return {error, {}};
    std::vector<AXAttributeValue> values;
    for (const QString &name : names) {
        try {
            values.push_back(reached.object ? attribute(reached, name) : systemWideAttribute(name));
        } catch (const AtSpiFailure &failure) {
            // The element itself gone fails the whole request, as one call would.
            if (failure.error == AXError::invalidUIElement || failure.error == AXError::cannotComplete)
                return {failure.error, {}};
            values.emplace_back(AXErrorEntry{failure.error});
        }
    }
    return {AXError::success, std::move(values)};
}

AXResult<AXAttributeValue> AtSpiDesktop::copyParameterizedAttributeValue(const AXUIElement &element,
                                                                         const QString &name,
                                                                         const AXAttributeValue &parameter) {
    Reached reached;
    if (const AXError error = reach(element, reached); error != AXError::success)
        return {error, {}};
    if (!reached.object)
        return {AXError::parameterizedAttributeUnsupported, {}};
    try {
        return {AXError::success, parameterized(reached, name, parameter)};
    } catch (const AtSpiFailure &failure) {
        return {failure.error, {}};
    }
}

AXError AtSpiDesktop::setAttributeValue(const AXUIElement &element, const QString &name,
                                        const AXAttributeValue &value) {
    Reached reached;
    if (const AXError error = reach(element, reached); error != AXError::success)
        return error;
    if (!reached.object)
        return AXError::attributeUnsupported;
    try {
        write(reached, name, value);
        return AXError::success;
    } catch (const AtSpiFailure &failure) {
        return failure.error;
    }
}

AXError AtSpiDesktop::performAction(const AXUIElement &element, const QString &) {
    Reached reached;
    if (const AXError error = reach(element, reached); error != AXError::success)
        return error;
    return AXError::actionUnsupported;
}

AXError AtSpiDesktop::scrollToMakeVisible(const AXUIElement &element, TextRange range) {
    Reached reached;
    if (const AXError error = reach(element, reached); error != AXError::success)
        return error;
    if (!reached.object)
        return AXError::illegalArgument;
    try {
        scrollText(reached, range);
        return AXError::success;
    } catch (const AtSpiFailure &failure) {
        return failure.error;
    }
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
    Reached reached;
    if (const AXError error = reach(element, reached); error != AXError::success)
        return {error, {}};
    QStringList names;
    for (const QString &name : candidates) {
        try {
            reached.object ? attribute(reached, name) : systemWideAttribute(name);
            names.append(name);
        } catch (const AtSpiFailure &failure) {
            if (failure.error == AXError::noValue)
                names.append(name);
            else if (failure.error == AXError::invalidUIElement || failure.error == AXError::cannotComplete)
                return {failure.error, {}};
        }
    }
    return {AXError::success, names};
}

AXResult<QStringList> AtSpiDesktop::copyParameterizedAttributeNames(const AXUIElement &element) {
    Reached reached;
    if (const AXError error = reach(element, reached); error != AXError::success)
        return {error, {}};
    if (!reached.object)
        return {AXError::success, {}};
    QStringList names;
    try {
        if (reached.run >= 0 || hasHypertext(reached.object))
            names = {QStringLiteral("AXIndexForTextMarker"), QStringLiteral("AXTextMarkerForIndex"),
                     QStringLiteral("AXTextMarkerRangeForUIElement"), QStringLiteral("AXStringForTextMarkerRange"),
                     QStringLiteral("AXBoundsForTextMarkerRange")};
        textOf(reached.object, reached.pid);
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

AXResult<pid_t> AtSpiDesktop::getPid(const AXUIElement &element) {
    Reached reached;
    if (const AXError error = reach(element, reached); error != AXError::success)
        return {error, 0};
    if (!reached.object)
        return {AXError::illegalArgument, 0};
    // The element's program must still own its bus name. libatspi answers facts like the role
    // from its cache (GTK 3 sends them along): the bus itself is asked.
    try {
        GError *error = nullptr;
        atspi_accessible_get_process_id(reached.object, &error);
        check(error);
    } catch (const AtSpiFailure &failure) {
        return {failure.error, 0};
    }
    return {AXError::success, reached.pid};
}

AXResult<uint32_t> AtSpiDesktop::getWindow(const AXUIElement &element) {
    Reached reached;
    if (const AXError error = reach(element, reached); error != AXError::success)
        return {error, 0};
    if (!reached.object || reached.isApplication)
        return {AXError::noValue, 0};
    try {
        const GOwned<AtspiAccessible> window(windowOf(reached.object));
        const std::optional<uint32_t> number = window ? windowNumber(reached.pid, window.get()) : std::nullopt;
        return number ? AXResult<uint32_t>{AXError::success, *number} : AXResult<uint32_t>{AXError::noValue, 0};
    } catch (const AtSpiFailure &failure) {
        return {failure.error, 0};
    }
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
    m_observers.push_back(observer);
    return {AXError::success, observer};
}

}  // namespace Platform

#include "moc_AtSpiDesktop.cpp"
