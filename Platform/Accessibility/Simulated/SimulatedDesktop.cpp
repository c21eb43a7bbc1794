#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"

#include "Platform/Accessibility/Simulated/impl/SimulatedElementReference.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedNode.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedObserver.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Workspace/ApplicationIdentity.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace Platform {

namespace {
const QString applicationRole = QStringLiteral("AXApplication");
const QString windowRole = QStringLiteral("AXWindow");

// The value stored under key, or null.
template <typename Map, typename Key>
auto *entryIn(Map &map, const Key &key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}
}  // namespace

std::shared_ptr<SimulatedDesktop> SimulatedDesktop::create() {
    return std::shared_ptr<SimulatedDesktop>(new SimulatedDesktop);
}

SimulatedDesktop::SimulatedDesktop() : m_systemWide(newSimulatedNodeNumber()) {}

SimulatedDesktop::~SimulatedDesktop() = default;

// --- Lookup ---------------------------------------------------------------------------------

SimulatedNode *SimulatedDesktop::node(uint64_t id) { return entryIn(m_nodes, id); }

const SimulatedNode *SimulatedDesktop::node(uint64_t id) const { return entryIn(m_nodes, id); }

SimulatedNode *SimulatedDesktop::node(const AXUIElement &element) {
    const auto *reference = element.referenceAs<SimulatedElementReference>();
    return reference ? node(reference->node) : nullptr;
}

const SimulatedNode *SimulatedDesktop::node(const AXUIElement &element) const {
    const auto *reference = element.referenceAs<SimulatedElementReference>();
    return reference ? node(reference->node) : nullptr;
}

SimulatedNode &SimulatedDesktop::requireNode(const AXUIElement &element) {
    SimulatedNode *found = node(element);
    if (!found)
        throw std::invalid_argument("not an element of this simulated desktop: " + element.description().toStdString());
    return *found;
}

AXUIElement SimulatedDesktop::handle(const SimulatedNode &node) const { return simulatedElement(node.id, node.pid); }

SimulatedApplication *SimulatedDesktop::application(pid_t pid) { return entryIn(m_applications, pid); }

const SimulatedApplication *SimulatedDesktop::application(pid_t pid) const { return entryIn(m_applications, pid); }

uint64_t SimulatedDesktop::newNode(pid_t pid, const std::optional<QString> &role, std::optional<uint64_t> parent) {
    SimulatedNode created;
    created.id = newSimulatedNodeNumber();
    created.pid = pid;
    created.role = role;
    created.parent = parent;
    const uint64_t id = created.id;
    m_nodes.emplace(id, std::move(created));
    if (parent)
        node(*parent)->children.push_back(id);
    application(pid)->nodes.push_back(id);
    return id;
}

const SimulatedNode *SimulatedDesktop::windowOf(const SimulatedNode &start) const {
    QSet<uint64_t> seen;
    for (const SimulatedNode *current = &start; current && !seen.contains(current->id);
         current = current->parent ? node(*current->parent) : nullptr) {
        if (current->windowNumber)
            return current;
        seen.insert(current->id);
    }
    return nullptr;
}

// --- Applications ---------------------------------------------------------------------------

AXUIElement SimulatedDesktop::launchApplication(const ApplicationFacts &facts) {
    Lock lock(m_mutex);
    removeApplication(facts.pid);
    SimulatedApplication &launched = m_applications[facts.pid];
    launched.state = std::make_shared<RunningApplicationState>(
        facts.pid, applicationIdentity({.declaredIdentifier = facts.bundleIdentifier}), facts.name,
        facts.finishedLaunching, facts.hidden);
    launched.root = newNode(facts.pid, applicationRole, std::nullopt);
    return handle(*node(launched.root));
}

std::optional<RunningApplication> SimulatedDesktop::runningApplication(pid_t pid) const {
    Lock lock(m_mutex);
    const SimulatedApplication *found = application(pid);
    return found ? std::optional(RunningApplication(found->state)) : std::nullopt;
}

std::vector<RunningApplication> SimulatedDesktop::runningApplications() const {
    Lock lock(m_mutex);
    std::vector<RunningApplication> running;
    for (const auto &[pid, application] : m_applications)
        running.emplace_back(application.state);
    return running;
}

std::optional<RunningApplication> SimulatedDesktop::frontmostApplication() const {
    Lock lock(m_mutex);
    return m_frontmost ? runningApplication(*m_frontmost) : std::nullopt;
}

void SimulatedDesktop::activate(pid_t pid) {
    std::optional<RunningApplication> activated;
    {
        Lock lock(m_mutex);
        activated = runningApplication(pid);
        if (activated)
            m_frontmost = pid;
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
        SimulatedApplication *found = application(pid);
        if (!found || found->state->finishedLaunching)
            return;
        found->state->finishedLaunching = true;
    }
    NotificationCenter::defaultCenter().post(axApplicationJoinedNotice(), {{QStringLiteral("pid"), int(pid)}});
}

void SimulatedDesktop::setHidden(pid_t pid, bool hidden) {
    Lock lock(m_mutex);
    if (SimulatedApplication *found = application(pid))
        found->state->hidden = hidden;
}

void SimulatedDesktop::quit(pid_t pid) {
    {
        Lock lock(m_mutex);
        if (!application(pid))
            return;
        removeApplication(pid);
    }
    NotificationCenter::defaultCenter().post(axApplicationLeftNotice(), {{QStringLiteral("pid"), int(pid)}});
}

void SimulatedDesktop::removeApplication(pid_t pid) {
    SimulatedApplication *found = application(pid);
    if (!found)
        return;
    for (const uint64_t id : found->nodes)
        m_nodes.erase(id);
    m_names.removeIf([this](const QHash<QString, uint64_t>::iterator &entry) { return !node(entry.value()); });
    m_applications.erase(pid);
    if (m_frontmost == pid)
        m_frontmost.reset();
}

// --- Building -------------------------------------------------------------------------------

AXUIElement SimulatedDesktop::addWindow(const AXUIElement &applicationElement, uint32_t windowNumber,
                                        const QRectF &frame) {
    Lock lock(m_mutex);
    const SimulatedNode &root = requireNode(applicationElement);
    const uint64_t id = newNode(root.pid, windowRole, root.id);
    SimulatedNode &window = *node(id);
    window.windowNumber = windowNumber;
    window.frame = frame;
    application(root.pid)->windows.push_back(id);
    return handle(window);
}

AXUIElement SimulatedDesktop::addElement(const AXUIElement &parent, const QString &role) {
    Lock lock(m_mutex);
    const SimulatedNode &above = requireNode(parent);
    const uint64_t id = newNode(above.pid, role.isEmpty() ? std::nullopt : std::optional(role), above.id);
    return handle(*node(id));
}

void SimulatedDesktop::setAttribute(const AXUIElement &element, const QString &attribute,
                                    const AXAttributeValue &value) {
    Lock lock(m_mutex);
    requireNode(element).attributes.insert(attribute, value);
}

void SimulatedDesktop::setFrame(const AXUIElement &element, const QRectF &frame) {
    Lock lock(m_mutex);
    SimulatedNode &target = requireNode(element);
    target.frame = frame;
    target.layout.reset();
}

void SimulatedDesktop::setText(const AXUIElement &element, const QString &text) {
    Lock lock(m_mutex);
    SimulatedNode &target = requireNode(element);
    target.text = text;
    target.layout.reset();
    const int64_t length = text.size();
    target.selection.location = std::clamp<int64_t>(target.selection.location, 0, length);
    target.selection.length =
        std::clamp<int64_t>(target.selection.length, -target.selection.location, length - target.selection.location);
}

void SimulatedDesktop::setActions(const AXUIElement &element, const QStringList &actions) {
    Lock lock(m_mutex);
    requireNode(element).actions = actions;
}

void SimulatedDesktop::setScrollOffset(const AXUIElement &element, double offset) {
    Lock lock(m_mutex);
    SimulatedNode &target = requireNode(element);
    target.scrollOffset = offset;
    target.layout.reset();
}

void SimulatedDesktop::setParent(const AXUIElement &element, const std::optional<AXUIElement> &parent) {
    Lock lock(m_mutex);
    SimulatedNode &target = requireNode(element);
    target.parent = parent ? std::optional(requireNode(*parent).id) : std::nullopt;
}

void SimulatedDesktop::appendChild(const AXUIElement &parent, const AXUIElement &child) {
    Lock lock(m_mutex);
    const uint64_t childId = requireNode(child).id;
    requireNode(parent).children.push_back(childId);
}

void SimulatedDesktop::setCellSize(QSizeF size) {
    Lock lock(m_mutex);
    m_cellSize = size;
    for (auto &[id, each] : m_nodes)
        each.layout.reset();
}

void SimulatedDesktop::nameElement(const AXUIElement &element, const QString &name) {
    Lock lock(m_mutex);
    m_names.insert(name, requireNode(element).id);
}

std::optional<AXUIElement> SimulatedDesktop::element(const QString &name) const {
    Lock lock(m_mutex);
    const auto found = m_names.constFind(name);
    if (found == m_names.constEnd())
        return std::nullopt;
    const SimulatedNode *named = node(found.value());
    return named ? std::optional(handle(*named)) : std::nullopt;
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
        setFocus(requireNode(element), deliveries);
    }
    send(std::move(deliveries));
}

void SimulatedDesktop::setFocus(SimulatedNode &target, std::vector<Delivery> &deliveries) {
    SimulatedApplication *owner = application(target.pid);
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
            SimulatedNode *moved = node(pending.back());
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
    const SimulatedApplication *owner = application(about.pid);
    m_observers.forgetReleased();
    for (const std::shared_ptr<SimulatedObserver> &observer : m_observers.of(about.pid)) {
        for (const SimulatedObserver::Registration &registration : observer->registrations()) {
            const bool covers = registration.node == about.id || (owner && registration.node == owner->root);
            if (covers && registration.notification == notification)
                deliveries.push_back({observer, handle(about), notification, registration.context});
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
        SimulatedNode &target = requireNode(element);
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
    if (!application(pid))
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
        m_boundsOverrides[{reference->node, range.location, range.length}] = *bounds;
    else
        m_boundsOverrides.erase({reference->node, range.location, range.length});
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

}  // namespace Platform

#include "moc_SimulatedDesktop.cpp"
