#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"

#include "Platform/Accessibility/Simulated/impl/SimulatedElementReference.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedNode.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedObserver.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedTextLayout.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedTextMarkers.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedTree.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Workspace/ApplicationIdentity.h"

#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <stdexcept>

namespace Platform {

namespace {
const QString applicationRole = QStringLiteral("AXApplication");
const QString windowRole = QStringLiteral("AXWindow");

const QString valueChanged = QStringLiteral("AXValueChanged");
const QString selectionChanged = QStringLiteral("AXSelectedTextChanged");

// The character boundary next to position, forward or back, within the text.
int64_t nextBoundary(const QString &text, int64_t position, bool forward) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(int(std::clamp<int64_t>(position, 0, text.size())));
    const qsizetype next = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    return next < 0 ? position : next;
}

// The selection as [start, end) inside the text.
std::pair<int64_t, int64_t> bounds(const SimulatedNode &node) {
    const int64_t size = node.text->size();
    const int64_t a = std::clamp<int64_t>(node.selection.location, 0, size);
    const int64_t b = std::clamp<int64_t>(node.selection.location + node.selection.length, 0, size);
    return {std::min(a, b), std::max(a, b)};
}

void replace(SimulatedNode &node, int64_t start, int64_t end, const QString &text) {
    node.text->replace(start, end - start, text);
    node.layout.reset();
    node.selection = TextRange{start + text.size(), 0};
}
}  // namespace

std::shared_ptr<SimulatedDesktop> SimulatedDesktop::create() {
    return std::shared_ptr<SimulatedDesktop>(new SimulatedDesktop);
}

SimulatedDesktop::SimulatedDesktop() : m_tree(std::make_unique<SimulatedTree>()) {}

SimulatedDesktop::~SimulatedDesktop() = default;

// --- Applications ---------------------------------------------------------------------------

AXUIElement SimulatedDesktop::launchApplication(const ApplicationFacts &facts) {
    Lock lock(m_mutex);
    removeApplication(facts.pid);
    SimulatedApplication &launched = m_tree->applications[facts.pid];
    launched.state = std::make_shared<RunningApplicationState>(
        facts.pid, applicationIdentity({.declaredIdentifier = facts.bundleIdentifier}), facts.name,
        facts.finishedLaunching, facts.hidden);
    launched.root = m_tree->newNode(facts.pid, applicationRole, std::nullopt);
    return m_tree->handle(*m_tree->node(launched.root));
}

std::optional<RunningApplication> SimulatedDesktop::runningApplication(pid_t pid) const {
    Lock lock(m_mutex);
    const SimulatedApplication *found = m_tree->application(pid);
    return found ? std::optional(RunningApplication(found->state)) : std::nullopt;
}

std::vector<RunningApplication> SimulatedDesktop::runningApplications() const {
    Lock lock(m_mutex);
    std::vector<RunningApplication> running;
    for (const auto &[pid, application] : m_tree->applications)
        running.emplace_back(application.state);
    return running;
}

std::optional<RunningApplication> SimulatedDesktop::frontmostApplication() const {
    Lock lock(m_mutex);
    return m_tree->frontmost ? runningApplication(*m_tree->frontmost) : std::nullopt;
}

void SimulatedDesktop::activate(pid_t pid) {
    std::optional<RunningApplication> activated;
    {
        Lock lock(m_mutex);
        activated = runningApplication(pid);
        if (activated)
            m_tree->frontmost = pid;
    }
    if (activated)
        Q_EMIT applicationActivated(activated);
}

void SimulatedDesktop::postActivation(std::optional<pid_t> pid) {
    Q_EMIT applicationActivated(pid ? runningApplication(*pid) : std::nullopt);
}

void SimulatedDesktop::finishLaunching(pid_t pid) {
    {
        Lock lock(m_mutex);
        SimulatedApplication *found = m_tree->application(pid);
        if (!found || found->state->finishedLaunching)
            return;
        found->state->finishedLaunching = true;
    }
    NotificationCenter::defaultCenter().post(axApplicationJoinedNotice(), {{QStringLiteral("pid"), int(pid)}});
}

void SimulatedDesktop::setHidden(pid_t pid, bool hidden) {
    Lock lock(m_mutex);
    if (SimulatedApplication *found = m_tree->application(pid))
        found->state->hidden = hidden;
}

void SimulatedDesktop::quit(pid_t pid) {
    {
        Lock lock(m_mutex);
        if (!m_tree->application(pid))
            return;
        removeApplication(pid);
    }
    NotificationCenter::defaultCenter().post(axApplicationLeftNotice(), {{QStringLiteral("pid"), int(pid)}});
}

void SimulatedDesktop::removeApplication(pid_t pid) {
    SimulatedApplication *found = m_tree->application(pid);
    if (!found)
        return;
    for (const uint64_t id : found->nodes)
        m_tree->nodes.erase(id);
    m_names.removeIf([this](const QHash<QString, uint64_t>::iterator &entry) { return !m_tree->node(entry.value()); });
    m_tree->applications.erase(pid);
    if (m_tree->frontmost == pid)
        m_tree->frontmost.reset();
}

// --- Building -------------------------------------------------------------------------------

AXUIElement SimulatedDesktop::addWindow(const AXUIElement &applicationElement, uint32_t windowNumber,
                                        const QRectF &frame) {
    Lock lock(m_mutex);
    const SimulatedNode &root = m_tree->requireNode(applicationElement);
    const uint64_t id = m_tree->newNode(root.pid, windowRole, root.id);
    SimulatedNode &window = *m_tree->node(id);
    window.windowNumber = windowNumber;
    window.frame = frame;
    m_tree->application(root.pid)->windows.push_back(id);
    return m_tree->handle(window);
}

AXUIElement SimulatedDesktop::addElement(const AXUIElement &parent, const QString &role) {
    Lock lock(m_mutex);
    const SimulatedNode &above = m_tree->requireNode(parent);
    const uint64_t id = m_tree->newNode(above.pid, role.isEmpty() ? std::nullopt : std::optional(role), above.id);
    return m_tree->handle(*m_tree->node(id));
}

void SimulatedDesktop::setAttribute(const AXUIElement &element, const QString &attribute,
                                    const AXAttributeValue &value) {
    Lock lock(m_mutex);
    m_tree->requireNode(element).attributes.insert(attribute, value);
}

void SimulatedDesktop::setFrame(const AXUIElement &element, const QRectF &frame) {
    Lock lock(m_mutex);
    SimulatedNode &target = m_tree->requireNode(element);
    target.frame = frame;
    target.layout.reset();
}

void SimulatedDesktop::setText(const AXUIElement &element, const QString &text) {
    Lock lock(m_mutex);
    SimulatedNode &target = m_tree->requireNode(element);
    target.text = text;
    target.layout.reset();
    const int64_t length = text.size();
    target.selection.location = std::clamp<int64_t>(target.selection.location, 0, length);
    target.selection.length =
        std::clamp<int64_t>(target.selection.length, -target.selection.location, length - target.selection.location);
}

void SimulatedDesktop::setActions(const AXUIElement &element, const QStringList &actions) {
    Lock lock(m_mutex);
    m_tree->requireNode(element).actions = actions;
}

void SimulatedDesktop::setScrollOffset(const AXUIElement &element, double offset) {
    Lock lock(m_mutex);
    SimulatedNode &target = m_tree->requireNode(element);
    target.scrollOffset = offset;
    target.layout.reset();
}

void SimulatedDesktop::setParent(const AXUIElement &element, const std::optional<AXUIElement> &parent) {
    Lock lock(m_mutex);
    SimulatedNode &target = m_tree->requireNode(element);
    target.parent = parent ? std::optional(m_tree->requireNode(*parent).id) : std::nullopt;
}

void SimulatedDesktop::appendChild(const AXUIElement &parent, const AXUIElement &child) {
    Lock lock(m_mutex);
    const uint64_t childId = m_tree->requireNode(child).id;
    m_tree->requireNode(parent).children.push_back(childId);
}

void SimulatedDesktop::setCellSize(QSizeF size) {
    Lock lock(m_mutex);
    m_tree->cellSize = size;
    for (auto &[id, each] : m_tree->nodes)
        each.layout.reset();
}

void SimulatedDesktop::nameElement(const AXUIElement &element, const QString &name) {
    Lock lock(m_mutex);
    m_names.insert(name, m_tree->requireNode(element).id);
}

std::optional<AXUIElement> SimulatedDesktop::element(const QString &name) const {
    Lock lock(m_mutex);
    const auto found = m_names.constFind(name);
    if (found == m_names.constEnd())
        return std::nullopt;
    const SimulatedNode *named = m_tree->node(found.value());
    return named ? std::optional(m_tree->handle(*named)) : std::nullopt;
}

// --- Host behaviour -------------------------------------------------------------------------

void SimulatedDesktop::changeValue(const AXUIElement &element, const QString &text) {
    changeAndPost(element, QStringLiteral("AXValueChanged"), [&](SimulatedNode &) { setText(element, text); });
}

void SimulatedDesktop::selectText(const AXUIElement &element, TextRange range) {
    changeAndPost(element, QStringLiteral("AXSelectedTextChanged"),
                  [&](SimulatedNode &target) { target.selection = range; });
}

void SimulatedDesktop::selectTextMarkers(const AXUIElement &webArea, int64_t startIndex, int64_t endIndex) {
    changeAndPost(webArea, QStringLiteral("AXSelectedTextChanged"), [&](SimulatedNode &target) {
        target.markerSelection = {startIndex, endIndex};
    });
}

void SimulatedDesktop::focusElement(const AXUIElement &element) {
    std::vector<Delivery> deliveries;
    {
        Lock lock(m_mutex);
        setFocus(m_tree->requireNode(element), deliveries);
    }
    send(std::move(deliveries));
}

void SimulatedDesktop::setFocus(SimulatedNode &target, std::vector<Delivery> &deliveries) {
    SimulatedApplication *owner = m_tree->application(target.pid);
    if (!owner || owner->focused == target.id)
        return;
    owner->focused = target.id;
    collectDeliveries(target, QStringLiteral("AXFocusedUIElementChanged"), deliveries);
}

void SimulatedDesktop::moveWindow(const AXUIElement &window, QPointF origin) {
    changeAndPost(window, QStringLiteral("AXWindowMoved"), [&](SimulatedNode &target) {
        const QPointF shift = origin - target.frame.value_or(QRectF()).topLeft();
        // The window's contents move with it.
        QSet<uint64_t> seen;
        std::vector<uint64_t> pending{target.id};
        while (!pending.empty()) {
            SimulatedNode *moved = m_tree->node(pending.back());
            pending.pop_back();
            if (!moved || seen.contains(moved->id))
                continue;
            seen.insert(moved->id);
            if (moved->frame)
                moved->frame->translate(shift);
            moved->layout.reset();
            pending.insert(pending.end(), moved->children.begin(), moved->children.end());
        }
        if (!target.frame)
            target.frame = QRectF(origin, QSizeF());
    });
}

void SimulatedDesktop::resizeWindow(const AXUIElement &window, QSizeF size) {
    changeAndPost(window, QStringLiteral("AXWindowResized"), [&](SimulatedNode &target) {
        target.frame = QRectF(target.frame.value_or(QRectF()).topLeft(), size);
        target.layout.reset();
    });
}

void SimulatedDesktop::miniaturizeWindow(const AXUIElement &window) {
    changeAndPost(window, QStringLiteral("AXWindowMiniaturized"),
                  [](SimulatedNode &target) { target.miniaturized = true; });
}

void SimulatedDesktop::postNotification(const AXUIElement &element, const QString &notification) {
    changeAndPost(element, notification, [](SimulatedNode &) {});
}

// --- Observers ------------------------------------------------------------------------------

void SimulatedDesktop::collectDeliveries(const SimulatedNode &about, const QString &notification,
                                         std::vector<Delivery> &deliveries) {
    const SimulatedApplication *owner = m_tree->application(about.pid);
    m_observers.forgetReleased();
    for (const std::shared_ptr<SimulatedObserver> &observer : m_observers.of(about.pid)) {
        for (const SimulatedObserver::Registration &registration : observer->registrations()) {
            const bool covers = registration.node == about.id || (owner && registration.node == owner->root);
            if (covers && registration.notification == notification)
                deliveries.push_back({observer, m_tree->handle(about), notification, registration.context});
        }
    }
}

void SimulatedDesktop::send(std::vector<Delivery> deliveries) {
    for (const Delivery &delivery : deliveries)
        delivery.observer->post(delivery.element, delivery.notification, delivery.context);
}

void SimulatedDesktop::changeAndPost(const AXUIElement &element, const QString &notification,
                                     const std::function<void(SimulatedNode &)> &change) {
    std::vector<Delivery> deliveries;
    {
        Lock lock(m_mutex);
        SimulatedNode &target = m_tree->requireNode(element);
        change(target);
        collectDeliveries(target, notification, deliveries);
    }
    send(std::move(deliveries));
}

AXResult<AXObserverRef> SimulatedDesktop::createObserver(pid_t pid, AXObserverCallback callback) {
    Lock lock(m_mutex);
    ++m_requestTotal;
    if (!m_trusted)
        return {AXError::apiDisabled, nullptr};
    if (!callback)
        return {AXError::illegalArgument, nullptr};
    if (!m_tree->application(pid))
        return {AXError::invalidUIElement, nullptr};
    const std::weak_ptr<SimulatedDesktop> desktop = weak_from_this();
    auto observer = std::make_shared<SimulatedObserver>(
        [desktop](SimulatedObserver &observer, const AXUIElement &element, const QString &notification, void *context) {
            const std::shared_ptr<SimulatedDesktop> alive = desktop.lock();
            return alive ? alive->addObserverNotification(observer, element, notification, context)
                         : AXError::invalidUIElementObserver;
        },
        pid, callback);
    m_observers.add(observer);
    return {AXError::success, observer};
}

AXError SimulatedDesktop::addObserverNotification(SimulatedObserver &observer, const AXUIElement &element,
                                                  const QString &notification, void *context) {
    Lock lock(m_mutex);
    countRequest(element, notification);
    const SimulatedNode *found = nullptr;
    if (const AXError error = reach(element, found); error != AXError::success)
        return error;
    if (!found || found->pid != observer.pid())
        return AXError::illegalArgument;
    if (const auto error = injected(found->id, notification))
        return *error;
    auto &registrations = observer.registrations();
    const bool registered = std::any_of(registrations.begin(), registrations.end(), [&](const auto &registration) {
        return registration.node == found->id && registration.notification == notification;
    });
    if (registered)
        return AXError::notificationAlreadyRegistered;
    registrations.push_back({found->id, notification, context});
    return AXError::success;
}

// --- Scripted session -----------------------------------------------------------------------

void SimulatedDesktop::setScript(std::vector<ScriptStep> steps) {
    Lock lock(m_mutex);
    m_script = std::move(steps);
}

void SimulatedDesktop::replayScript(std::function<void()> done) {
    std::vector<ScriptStep> steps;
    {
        Lock lock(m_mutex);
        steps = m_script;
    }
    const std::shared_ptr<TaskClock> clock = TaskClock::shared();
    std::chrono::milliseconds at{0};
    for (const ScriptStep &step : steps) {
        at += step.after;
        clock->schedule(at, this, [this, act = step.act] { act(*this); });
    }
    clock->schedule(at, this, std::move(done));
}

// --- Test controls --------------------------------------------------------------------------

void SimulatedDesktop::setTrusted(bool trusted) {
    Lock lock(m_mutex);
    m_trusted = trusted;
}

void SimulatedDesktop::injectError(const AXUIElement &element, const QString &name, AXError error,
                                   const std::optional<AXAttributeValue> &parameter, int spared) {
    Lock lock(m_mutex);
    const auto *reference = element.referenceAs<SimulatedElementReference>();
    if (!reference)
        return;
    std::vector<Injection> &injections = m_injectedErrors[{reference->node, name}];
    std::erase_if(injections, [&](const Injection &injection) { return injection.parameter == parameter; });
    if (error != AXError::success)
        injections.push_back({parameter, error, spared});
}

void SimulatedDesktop::setWriteFault(const AXUIElement &element, WriteFault fault) {
    Lock lock(m_mutex);
    if (const auto *reference = element.referenceAs<SimulatedElementReference>())
        m_writeFaults.insert(reference->node, fault);
}

void SimulatedDesktop::refuseFocusWrites(const AXUIElement &element, bool refused) {
    Lock lock(m_mutex);
    const auto *reference = element.referenceAs<SimulatedElementReference>();
    if (!reference)
        return;
    if (refused)
        m_focusRefused.insert(reference->node);
    else
        m_focusRefused.remove(reference->node);
}

void SimulatedDesktop::overrideBounds(const AXUIElement &element, TextRange range,
                                      const std::optional<QRectF> &bounds) {
    Lock lock(m_mutex);
    const auto *reference = element.referenceAs<SimulatedElementReference>();
    if (!reference)
        return;
    if (bounds)
        m_tree->boundsOverrides[{reference->node, range.location, range.length}] = *bounds;
    else
        m_tree->boundsOverrides.erase({reference->node, range.location, range.length});
}

std::optional<AXError> SimulatedDesktop::injected(uint64_t id, const QString &name, const AXAttributeValue *parameter) {
    const auto found = m_injectedErrors.find({id, name});
    if (found == m_injectedErrors.end())
        return std::nullopt;
    for (Injection &injection : found.value()) {
        if (injection.parameter && !(parameter && *injection.parameter == *parameter))
            continue;
        if (injection.spared == 0)
            return injection.error;
        --injection.spared;
        return std::nullopt;
    }
    return std::nullopt;
}

int SimulatedDesktop::requestCount() const {
    Lock lock(m_mutex);
    return m_requestTotal;
}

int SimulatedDesktop::requestCount(const AXUIElement &element, const QString &name) const {
    Lock lock(m_mutex);
    const auto *reference = element.referenceAs<SimulatedElementReference>();
    return reference ? m_requestCounts.value({reference->node, name}) : 0;
}

void SimulatedDesktop::resetRequestCounts() {
    Lock lock(m_mutex);
    m_requestTotal = 0;
    m_requestCounts.clear();
}

// The simulated desktop's accessibility requests: bookkeeping, checks, and the entry points.
// --- Request bookkeeping --------------------------------------------------------------------

void SimulatedDesktop::countRequest(const AXUIElement &element, const QString &name) {
    if (const auto *reference = element.referenceAs<SimulatedElementReference>())
        ++m_requestCounts[{reference->node, name}];
}

AXError SimulatedDesktop::reach(const AXUIElement &element, const SimulatedNode *&found) {
    ++m_requestTotal;
    if (!m_trusted)
        return AXError::apiDisabled;
    const auto *reference = element.referenceAs<SimulatedElementReference>();
    if (reference && reference->node == m_tree->systemWide) {
        found = nullptr;
        return AXError::success;
    }
    found = reference ? m_tree->node(reference->node) : nullptr;
    return found ? AXError::success : AXError::invalidUIElement;
}

AXError SimulatedDesktop::admit(const AXUIElement &element, const QString &request, const SimulatedNode *&found) {
    countRequest(element, request);
    if (const AXError error = reach(element, found); error != AXError::success)
        return error;
    return injected(found ? found->id : m_tree->systemWide, request).value_or(AXError::success);
}

AXError SimulatedDesktop::admitNode(const AXUIElement &element, const QString &request, AXError systemWideError,
                                    const SimulatedNode *&found, const AXAttributeValue *parameter) {
    countRequest(element, request);
    if (const AXError error = reach(element, found); error != AXError::success)
        return error;
    if (!found)
        return systemWideError;
    return injected(found->id, request, parameter).value_or(AXError::success);
}

// --- AXBackend ------------------------------------------------------------------------------

AXUIElement SimulatedDesktop::createSystemWide() { return simulatedElement(m_tree->systemWide, 0); }

AXUIElement SimulatedDesktop::createApplication(pid_t pid) {
    Lock lock(m_mutex);
    const SimulatedApplication *running = m_tree->application(pid);
    // Without a running process the handle leads nowhere, as the platform's does.
    return running ? m_tree->handle(*m_tree->node(running->root)) : simulatedElement(newSimulatedNodeNumber(), pid);
}

AXResult<AXAttributeValue> SimulatedDesktop::copyAttributeValue(const AXUIElement &element, const QString &attribute) {
    Lock lock(m_mutex);
    countRequest(element, attribute);
    const SimulatedNode *found = nullptr;
    if (const AXError error = reach(element, found); error != AXError::success)
        return {error, {}};
    return readAttribute(found, attribute);
}

AXResult<std::vector<AXAttributeValue>> SimulatedDesktop::copyMultipleAttributeValues(const AXUIElement &element,
                                                                                      const QStringList &attributes) {
    Lock lock(m_mutex);
    for (const QString &attribute : attributes)
        countRequest(element, attribute);
    const SimulatedNode *found = nullptr;
    if (const AXError error = reach(element, found); error != AXError::success)
        return {error, {}};
    std::vector<AXAttributeValue> values;
    values.reserve(std::size_t(attributes.size()));
    for (const QString &attribute : attributes) {
        AXResult<AXAttributeValue> answer = readAttribute(found, attribute);
        if (answer.error == AXError::success)
            values.push_back(std::move(answer.value));
        else
            values.emplace_back(AXErrorEntry{answer.error});
    }
    return {AXError::success, std::move(values)};
}

AXResult<AXAttributeValue> SimulatedDesktop::copyParameterizedAttributeValue(const AXUIElement &element,
                                                                             const QString &attribute,
                                                                             const AXAttributeValue &parameter) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error =
            admitNode(element, attribute, AXError::parameterizedAttributeUnsupported, found, &parameter);
        error != AXError::success)
        return {error, {}};
    return m_tree->parameterizedAttribute(*found, attribute, parameter);
}

AXError SimulatedDesktop::setAttributeValue(const AXUIElement &element, const QString &attribute,
                                            const AXAttributeValue &newValue) {
    std::vector<Delivery> deliveries;
    AXError result;
    {
        Lock lock(m_mutex);
        countRequest(element, attribute);
        const SimulatedNode *found = nullptr;
        result = reach(element, found);
        if (result == AXError::success && !found)
            result = AXError::attributeUnsupported;
        if (result == AXError::success)
            result = injected(found->id, attribute).value_or(AXError::success);
        if (result == AXError::success)
            result = writeAttribute(*m_tree->node(found->id), attribute, newValue, deliveries);
    }
    send(std::move(deliveries));
    return result;
}

AXError SimulatedDesktop::performAction(const AXUIElement &element, const QString &action) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error = admitNode(element, action, AXError::actionUnsupported, found); error != AXError::success)
        return error;
    return found->actions.contains(action) ? AXError::success : AXError::actionUnsupported;
}

AXError SimulatedDesktop::scrollToMakeVisible(const AXUIElement &element, TextRange range) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error =
            admitNode(element, QStringLiteral("scrollToMakeVisible"), AXError::actionUnsupported, found);
        error != AXError::success)
        return error;
    const std::shared_ptr<const SimulatedTextLayout> shown = m_tree->layout(*found);
    const std::optional<QRectF> rect = shown ? shown->bounds(range) : std::nullopt;
    if (!rect)
        return AXError::illegalArgument;
    SimulatedNode &target = m_tree->requireNode(element);
    const QRectF frame = *target.frame;
    double offset = target.scrollOffset;
    if (rect->bottom() > frame.bottom())
        offset += rect->bottom() - frame.bottom();
    else if (rect->top() < frame.top())
        offset -= frame.top() - rect->top();
    target.scrollOffset = std::max(0.0, offset);
    target.layout.reset();
    return AXError::success;
}

AXResult<pid_t> SimulatedDesktop::getPid(const AXUIElement &element) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error = admitNode(element, QStringLiteral("getPid"), AXError::noValue, found);
        error != AXError::success)
        return {error, 0};
    return {AXError::success, found->pid};
}

AXResult<uint32_t> SimulatedDesktop::getWindow(const AXUIElement &element) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error = admitNode(element, QStringLiteral("getWindow"), AXError::noValue, found);
        error != AXError::success)
        return {error, 0};
    const SimulatedNode *window = m_tree->windowOf(*found);
    return window ? AXResult<uint32_t>{AXError::success, *window->windowNumber}
                  : AXResult<uint32_t>{AXError::noValue, 0};
}

bool SimulatedDesktop::isProcessTrusted() {
    Lock lock(m_mutex);
    return m_trusted;
}

void SimulatedDesktop::requestTrust() {
    Lock lock(m_mutex);
    ++m_trustRequests;
}

int SimulatedDesktop::trustRequestCount() const {
    Lock lock(m_mutex);
    return m_trustRequests;
}

AXTextMarkerRange SimulatedDesktop::createTextMarkerRange(const AXTextMarker &start, const AXTextMarker &end) {
    return packTextMarkerRange(start, end);
}

std::optional<AXTextMarker> SimulatedDesktop::copyStartMarker(const AXTextMarkerRange &range) {
    const auto markers = unpackTextMarkerRange(range);
    return markers ? std::optional(markers->first) : std::nullopt;
}

std::optional<AXTextMarker> SimulatedDesktop::copyEndMarker(const AXTextMarkerRange &range) {
    const auto markers = unpackTextMarkerRange(range);
    return markers ? std::optional(markers->second) : std::nullopt;
}

AXResult<AXAttributeValue> SimulatedDesktop::readAttribute(const SimulatedNode *found, const QString &attribute) {
    if (const auto error = injected(found ? found->id : m_tree->systemWide, attribute))
        return {*error, {}};
    return m_tree->attribute(found, attribute);
}

AXError SimulatedDesktop::writeAttribute(SimulatedNode &target, const QString &attribute,
                                         const AXAttributeValue &newValue, std::vector<Delivery> &deliveries) {
    SimulatedApplication *owner = m_tree->application(target.pid);
    const bool isApplication = owner && owner->root == target.id;
    if (attribute == u"AXFocused" && !isApplication) {
        const bool *focus = newValue.get<bool>();
        if (!focus)
            return AXError::illegalArgument;
        if (*focus && !m_focusRefused.contains(target.id))
            setFocus(target, deliveries);
        return AXError::success;
    }
    if (attribute == u"AXFocusedUIElement" && isApplication) {
        const auto *focused = newValue.get<AXUIElement>();
        SimulatedNode *inside = focused ? m_tree->node(*focused) : nullptr;
        if (!inside || inside->pid != target.pid)
            return AXError::illegalArgument;
        if (!m_focusRefused.contains(inside->id))
            setFocus(*inside, deliveries);
        return AXError::success;
    }
    if ((attribute == u"AXEnhancedUserInterface" || attribute == u"AXManualAccessibility") && isApplication) {
        if (!newValue.get<bool>())
            return AXError::illegalArgument;
        target.attributes.insert(attribute, newValue);
        return AXError::success;
    }
    if (attribute == u"AXSelectedTextRange" && target.text && !m_tree->isWebArea(target)) {
        const auto range = simulatedTextRange(newValue);
        if (!range || !liesInside(*range, target.text->size()))
            return AXError::illegalArgument;
        const WriteFault fault = m_writeFaults.value(target.id);
        if (fault == WriteFault::ignoresCaretMoves)
            return AXError::success;
        if (fault == WriteFault::caretStaysBehind && !target.strandedCaret)
            target.strandedCaret = target.selection.location + target.selection.length;
        target.selection = *range;
        collectDeliveries(target, QStringLiteral("AXSelectedTextChanged"), deliveries);
        return AXError::success;
    }
    // Written over the selection, as an editable text interface takes it.
    if (attribute == u"AXSelectedText" && target.text && !m_tree->isWebArea(target) &&
        !target.attributes.contains(QStringLiteral("AXValue"))) {
        const QString *text = newValue.get<QString>();
        if (!text || !liesInside(target.selection, target.text->size()))
            return AXError::illegalArgument;
        if (m_writeFaults.value(target.id) == WriteFault::dropsWrites)
            return AXError::success;
        target.strandedCaret.reset();
        target.text->replace(target.selection.location, target.selection.length, *text);
        target.layout.reset();
        target.selection = TextRange{target.selection.location + text->size(), 0};
        collectDeliveries(target, QStringLiteral("AXValueChanged"), deliveries);
        return AXError::success;
    }
    if (attribute == u"AXValue" && target.text && !target.attributes.contains(attribute)) {
        const QString *text = newValue.get<QString>();
        if (!text)
            return AXError::illegalArgument;
        target.text = *text;
        target.layout.reset();
        target.selection = TextRange{text->size(), 0};
        collectDeliveries(target, QStringLiteral("AXValueChanged"), deliveries);
        return AXError::success;
    }
    if (attribute == u"AXSelectedTextMarkerRange" && m_tree->isWebArea(target)) {
        const int64_t length = m_tree->shownText(target)->size();
        const auto indexOf = [&](const AXTextMarker &marker) -> int64_t {
            const auto position = decodeSimulatedMarker(marker);
            const bool inside =
                position && position->webArea == target.id && position->index >= 0 && position->index <= length;
            return inside ? position->index : -1;
        };
        const auto *range = newValue.get<AXTextMarkerRange>();
        const auto markers = range ? unpackTextMarkerRange(*range) : std::nullopt;
        const int64_t start = markers ? indexOf(markers->first) : -1;
        const int64_t end = markers ? indexOf(markers->second) : -1;
        if (start < 0 || end < 0)
            return AXError::illegalArgument;
        target.markerSelection = {start, end};
        collectDeliveries(target, QStringLiteral("AXSelectedTextChanged"), deliveries);
        return AXError::success;
    }
    if (target.attributes.contains(attribute)) {
        target.attributes.insert(attribute, newValue);
        return AXError::success;
    }
    return AXError::attributeUnsupported;
}

AXResult<QStringList> SimulatedDesktop::copyAttributeNames(const AXUIElement &element) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error = admit(element, QStringLiteral("copyAttributeNames"), found); error != AXError::success)
        return {error, {}};
    return {AXError::success, m_tree->attributeNames(found)};
}

AXResult<QStringList> SimulatedDesktop::copyParameterizedAttributeNames(const AXUIElement &element) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error = admit(element, QStringLiteral("copyParameterizedAttributeNames"), found);
        error != AXError::success)
        return {error, {}};
    return {AXError::success, m_tree->parameterizedAttributeNames(found)};
}

SimulatedNode *SimulatedDesktop::focusedTextNode() {
    SimulatedApplication *front = m_tree->frontmost ? m_tree->application(*m_tree->frontmost) : nullptr;
    SimulatedNode *focused = front && front->focused ? m_tree->node(*front->focused) : nullptr;
    return focused && focused->text && !m_tree->isWebArea(*focused) ? focused : nullptr;
}

bool SimulatedDesktop::keyChange(const std::function<QStringList(SimulatedNode &)> &change) {
    std::vector<Delivery> deliveries;
    {
        Lock lock(m_mutex);
        SimulatedNode *target = focusedTextNode();
        if (!target)
            return false;
        for (const QString &notification : change(*target))
            collectDeliveries(*target, notification, deliveries);
    }
    send(std::move(deliveries));
    return true;
}

std::optional<QString> SimulatedDesktop::focusedSelectedText() {
    Lock lock(m_mutex);
    const SimulatedNode *target = focusedTextNode();
    if (!target)
        return std::nullopt;
    const auto [start, end] = bounds(*target);
    if (start == end)
        return std::nullopt;
    return target->text->mid(start, end - start);
}

bool SimulatedDesktop::typeText(const QString &text) {
    std::optional<pid_t> quitting;
    const bool typed = keyChange([&](SimulatedNode &target) {
        auto [start, end] = bounds(target);
        switch (m_writeFaults.value(target.id)) {
        case WriteFault::dropsWrites:
            return QStringList();
        case WriteFault::quitsWhileWriting:
            quitting = target.pid;
            return QStringList();
        case WriteFault::writesElsewhere:
            start = std::min<int64_t>(start + 1, target.text->size());
            end = std::min<int64_t>(end + 1, target.text->size());
            break;
        default:
            break;
        }
        if (const std::optional<int64_t> caret = std::exchange(target.strandedCaret, std::nullopt)) {
            target.text->remove(start, end - start);
            const int64_t at = *caret >= end ? *caret - (end - start) : std::min(*caret, start);
            replace(target, at, at, text);
        } else {
            replace(target, start, end, text);
        }
        return QStringList{valueChanged, selectionChanged};
    });
    if (quitting)
        quit(*quitting);
    return typed;
}

bool SimulatedDesktop::deleteBackward() {
    return keyChange([](SimulatedNode &target) {
        auto [start, end] = bounds(target);
        if (start == end)
            start = nextBoundary(*target.text, end, false);
        if (start == end)
            return QStringList();
        replace(target, start, end, QString());
        return QStringList{valueChanged, selectionChanged};
    });
}

bool SimulatedDesktop::pressArrow(bool forward, bool extend) {
    return keyChange([&](SimulatedNode &target) {
        // A caret kept apart from the selection moves from where it is.
        if (const std::optional<int64_t> caret = std::exchange(target.strandedCaret, std::nullopt))
            target.selection = TextRange{*caret, 0};
        const auto [start, end] = bounds(target);
        if (extend) {
            // The end moves; an empty selection extended backwards grows at its start.
            if (forward)
                target.selection = TextRange{start, nextBoundary(*target.text, end, true) - start};
            else if (start != end)
                target.selection = TextRange{start, nextBoundary(*target.text, end, false) - start};
            else {
                const int64_t before = nextBoundary(*target.text, start, false);
                target.selection = TextRange{before, end - before};
            }
        } else if (start != end) {
            target.selection = TextRange{forward ? end : start, 0};
        } else {
            target.selection = TextRange{nextBoundary(*target.text, start, forward), 0};
        }
        return QStringList{selectionChanged};
    });
}

}  // namespace Platform

#include "moc_SimulatedDesktop.cpp"
