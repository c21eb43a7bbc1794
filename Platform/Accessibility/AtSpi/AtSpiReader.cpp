#include "Platform/Accessibility/AtSpi/AtSpiReader_p.h"

#include "Platform/Accessibility/AtSpi/AtSpiErrors.h"
#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Accessibility/AtSpi/AtSpiRoleMapping.h"
#include "Platform/Accessibility/AtSpi/AtSpiTextRuns.h"
#include "Platform/Accessibility/AtSpi/impl/AtSpiElementReference.h"
#include "Platform/Accessibility/UserChosenRequests.h"
#include "Platform/Accessibility/WindowOriginSource.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/Workspace/X11/X11Workspace.h"
#include "Platform/X11/XcbConnection.h"

#include <QMetaObject>
#include <QSet>

#include <deque>
#include <utility>

namespace Platform {

namespace {
const Logger &atSpiReaderLog() { return platformLogger(u"AtSpiDesktop"); }

// GTK's widgets between the window and the root pane: a few levels, a few each.
constexpr int holderDepth = 3;
// A new window of Writer's holds a dozen hidden toolbars and panels beside the pane's holder.
constexpr int holdersLookedAt = 32;

// Component extents on the screen as answered, nothing moved.
std::optional<QRectF> answeredExtents(AtSpiReader &reader, AtspiAccessible *accessible) {
    const AtSpiRef<AtspiComponent> component(atspi_accessible_get_component_iface(accessible));
    reader.count();
    if (!component)
        return std::nullopt;
    GError *error = nullptr;
    AtspiRect *rect = atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, &error);
    reader.check(error);
    const QRectF answer(rect->x, rect->y, rect->width, rect->height);
    g_free(rect);
    return answer;
}
}  // namespace

void AtSpiReader::count() {
    ++m_state.requests;
    const auto answered = m_clock->now();
    const auto waited = answered - std::exchange(m_lastCall, answered);
    if (m_pid <= 0 || !m_state.applications.noteWait(m_pid, answered, waited))
        return;
    // A write the user chose goes on to its end; only the background reads after it wait.
    if (UserChosenRequests::areOpen()) {
        atSpiReaderLog().info(
            "%{public}s > pid %d answers so slowly that it held us over half a second; finishing the user's write, "
            "then leaving it alone for 2 s",
            "request", m_pid);
        return;
    }
    atSpiReaderLog().error(
        "❌ %{public}s > pid %d answers so slowly that it held us over half a second; leaving it alone for 2 s",
        "request", m_pid);
    throw AtSpiFailure{AXError::cannotComplete};
}

void AtSpiReader::check(GError *error) {
    try {
        count();
    } catch (const AtSpiFailure &) {
        if (error)
            g_error_free(error);
        throw;
    }
    if (!error)
        return;
    const QString message = QString::fromUtf8(error->message);
    g_error_free(error);
    const AXError code = axErrorForAtSpiMessage(message);
    atSpiReaderLog().debug("%{public}s > %{public}s: %d", "request", message, int(code));
    if (code == AXError::cannotComplete && m_pid > 0) {
        atSpiReaderLog().error("❌ %{public}s > pid %d did not answer in time; leaving it alone for 2 s", "request",
                               m_pid);
        m_state.applications.markBusy(m_pid);
    }
    if (code == AXError::invalidUIElement && m_pid > 0)
        m_state.applications.forget(m_pid);
    throw AtSpiFailure{code};
}

int AtSpiReader::role(AtspiAccessible *accessible) {
    GError *error = nullptr;
    const AtspiRole answer = atspi_accessible_get_role(accessible, &error);
    check(error);
    return int(answer);
}

bool AtSpiReader::hasState(AtspiAccessible *accessible, int state) {
    const AtSpiRef<AtspiStateSet> states(atspi_accessible_get_state_set(accessible));
    count();
    if (!states || atspi_state_set_contains(states.get(), ATSPI_STATE_DEFUNCT))
        throw AtSpiFailure{AXError::invalidUIElement};
    return atspi_state_set_contains(states.get(), AtspiStateType(state));
}

QHash<QString, QString> AtSpiReader::objectAttributes(AtspiAccessible *accessible) {
    GError *error = nullptr;
    GHashTable *table = atspi_accessible_get_attributes(accessible, &error);
    check(error);
    QHash<QString, QString> attributes;
    if (!table)
        return attributes;
    GHashTableIter iterator;
    gpointer key = nullptr, value = nullptr;
    g_hash_table_iter_init(&iterator, table);
    while (g_hash_table_iter_next(&iterator, &key, &value))
        attributes.insert(QString::fromUtf8(static_cast<const char *>(key)),
                          QString::fromUtf8(static_cast<const char *>(value)));
    g_hash_table_unref(table);
    return attributes;
}

QString AtSpiReader::name(AtspiAccessible *accessible) {
    GError *error = nullptr;
    QString answer = takeText(atspi_accessible_get_name(accessible, &error));
    check(error);
    return answer;
}

QString AtSpiReader::roleName(AtspiAccessible *accessible) {
    AtSpiRoleFacts facts;
    facts.role = role(accessible);
    const AtSpiRef<AtspiStateSet> states(atspi_accessible_get_state_set(accessible));
    count();
    if (!states || atspi_state_set_contains(states.get(), ATSPI_STATE_DEFUNCT))
        throw AtSpiFailure{AXError::invalidUIElement};
    facts.multiLine = atspi_state_set_contains(states.get(), ATSPI_STATE_MULTI_LINE);
    facts.editable = atspi_state_set_contains(states.get(), ATSPI_STATE_EDITABLE);
    if (facts.editable) {
        const AtSpiAccessibleRef above = parent(accessible);
        facts.parentEditable = above && hasState(above.get(), ATSPI_STATE_EDITABLE);
        facts.parentRole = above ? role(above.get()) : ATSPI_ROLE_INVALID;
    }
    return axRole(facts);
}

std::optional<QString> AtSpiReader::subrole(AtspiAccessible *accessible) {
    AtSpiRoleFacts facts;
    facts.role = role(accessible);
    facts.multiLine = hasState(accessible, ATSPI_STATE_MULTI_LINE);
    facts.xmlRoles = objectAttributes(accessible).value(QStringLiteral("xml-roles")).split(u' ', Qt::SkipEmptyParts);
    return axSubrole(facts);
}

AtSpiAccessibleRef AtSpiReader::parent(AtspiAccessible *accessible) {
    if (qstrcmp(ATSPI_OBJECT(accessible)->path, applicationRootPath) == 0)
        return {};
    GError *error = nullptr;
    AtSpiAccessibleRef above(atspi_accessible_get_parent(accessible, &error));
    check(error);
    return above;
}

std::vector<AtSpiAccessibleRef> AtSpiReader::children(AtspiAccessible *accessible) {
    GError *error = nullptr;
    const int count = atspi_accessible_get_child_count(accessible, &error);
    check(error);
    std::vector<AtSpiAccessibleRef> found;
    for (int index = 0; index < count; ++index) {
        AtSpiAccessibleRef child(atspi_accessible_get_child_at_index(accessible, index, &error));
        check(error);
        if (child)
            found.push_back(std::move(child));
    }
    return found;
}

AtSpiAccessibleRef AtSpiReader::windowOf(AtspiAccessible *accessible) {
    const QString key = objectKey(accessible);
    if (const auto known = m_state.windows.constFind(key); known != m_state.windows.constEnd())
        return *known;
    AtSpiAccessibleRef current = AtSpiAccessibleRef::share(accessible);
    while (current && !isWindowRole(role(current.get())))
        current = parent(current.get());
    // An object not in a window yet (still being built) is looked for again.
    if (!current)
        return current;
    if (m_state.windows.size() >= AtSpiDesktopState::windowsKept)
        m_state.windows.clear();
    m_state.windows.insert(key, current);
    return current;
}

AtSpiAccessibleRef AtSpiReader::activeWindow(AtspiAccessible *application) {
    for (AtSpiAccessibleRef &window : children(application))
        if (hasState(window.get(), ATSPI_STATE_ACTIVE))
            return std::move(window);
    return {};
}

AXUIElement AtSpiReader::handle(AtspiAccessible *accessible) const {
    if (qstrcmp(ATSPI_OBJECT(accessible)->path, applicationRootPath) == 0)
        return AXUIElement(AtSpiElementReference::application(m_pid));
    return AXUIElement(AtSpiElementReference::object(m_pid, accessible));
}

std::vector<AXUIElement> AtSpiReader::handles(const std::vector<AtSpiAccessibleRef> &objects) const {
    std::vector<AXUIElement> elements;
    elements.reserve(objects.size());
    for (const AtSpiAccessibleRef &object : objects)
        elements.push_back(handle(object.get()));
    return elements;
}

AtSpiReached AtSpiReader::within(const AXUIElement &element) {
    AtSpiReached reached;
    const auto *reference = element.referenceAs<AtSpiElementReference>();
    if (!reference)
        return reached;
    reached.reference = reference;
    reached.pid = reference->pid();
    if (reference->kind() == AtSpiElementReference::Kind::application) {
        reached.object = m_state.applications.root(reached.pid);
        reached.isApplication = true;
    } else {
        reached.object = reference->accessible();
        reached.run = reference->kind() == AtSpiElementReference::Kind::textRun ? reference->run() : -1;
    }
    return reached;
}

bool AtSpiReader::hasHypertext(AtspiAccessible *accessible) {
    const AtSpiRef<AtspiHypertext> hypertext(atspi_accessible_get_hypertext_iface(accessible));
    count();
    return bool(hypertext);
}

bool AtSpiReader::showsRuns(AtspiAccessible *accessible) {
    if (!hasHypertext(accessible))
        return false;
    const QString shown = roleName(accessible);
    return shown != u"AXStaticText" && shown != u"AXTextField";
}

std::vector<AXUIElement> AtSpiReader::childElements(AtspiAccessible *accessible) {
    const std::vector<AtSpiAccessibleRef> objects = children(accessible);
    if (!showsRuns(accessible))
        return handles(objects);
    std::vector<AXUIElement> elements;
    const auto parent = AtSpiElementReference::object(m_pid, accessible);
    for (const AtSpiChildSlot &slot : childSlots(textOf(accessible).text(), int(objects.size())))
        elements.push_back(slot.isRun() ? AXUIElement(AtSpiElementReference::textRun(*parent, slot.run))
                                        : handle(objects[std::size_t(slot.child)].get()));
    return elements;
}

QString AtSpiReader::objectKey(AtspiAccessible *accessible) {
    const AtspiObject *object = ATSPI_OBJECT(accessible);
    // libatspi drops the application of an object whose program left the bus.
    return QString::fromUtf8(object->app ? object->app->bus_name : nullptr) + QString::fromUtf8(object->path);
}

void AtSpiReader::keepForThisTurn() {
    if (std::exchange(m_state.turnClearScheduled, true))
        return;
    AtSpiDesktopState *state = &m_state;
    queueOn(&m_state.owner, [state] {
        state->texts.clear();
        state->extents.clear();
        state->believedOrigins.clear();
        state->windowOrigins.clear();
        state->compositorOrigins.clear();
        state->paneLags.clear();
        state->turnClearScheduled = false;
    });
}

const AtSpiTextUnits &AtSpiReader::textOf(AtspiAccessible *accessible) {
    const QString key = objectKey(accessible);
    if (const auto known = m_state.texts.constFind(key); known != m_state.texts.constEnd())
        return *known;
    const AtSpiRef<AtspiText> text(atspi_accessible_get_text_iface(accessible));
    count();
    if (!text)
        throw AtSpiFailure{AXError::attributeUnsupported};
    const AtSpiToolkit &kit = toolkit(accessible);
    GError *error = nullptr;
    int end = -1;
    if (!kit.readsToTheEndAtMinusOne) {
        end = atspi_text_get_character_count(text.get(), &error);
        check(error);
    }
    const QString content = takeText(atspi_text_get_text(text.get(), 0, end, &error));
    check(error);
    keepForThisTurn();
    return *m_state.texts.insert(key, AtSpiTextUnits(content, kit.countsUtf16));
}

const AtSpiToolkit &AtSpiReader::toolkit(AtspiAccessible *accessible) {
    if (const auto known = m_state.toolkits.constFind(m_pid); known != m_state.toolkits.constEnd())
        return *known;
    // The toolkit is a fact of the application: only its root names it.
    AtspiAccessible *root = m_state.applications.root(m_pid);
    GError *error = nullptr;
    const QString name = takeText(atspi_accessible_get_toolkit_name(root ? root : accessible, &error));
    check(error);
    const QString version = takeText(atspi_accessible_get_toolkit_version(root ? root : accessible, &error));
    // A bridge without a version is taken as it names itself.
    g_clear_error(&error);
    count();
    AtSpiToolkit kit = atSpiToolkit(name, version, m_state.onXWayland);
    kit.panesLagTheirWindow = root && !kit.windowCoordinatesOnly && this->name(root) == u"soffice";
    return *m_state.toolkits.insert(m_pid, kit);
}

// Where an object lies on the screen, and which X client window an accessible window is.
int AtSpiReader::coordinateType(AtspiAccessible *accessible) {
    // A native Wayland application knows nothing of where its window lies on the screen.
    return toolkit(accessible).windowCoordinatesOnly || placedByCompositor() ? ATSPI_COORD_TYPE_WINDOW
                                                                             : ATSPI_COORD_TYPE_SCREEN;
}

bool AtSpiReader::placedByCompositor() {
    return m_state.compositor && (!m_state.workspace || m_state.workspace->clientWindows(m_pid).empty());
}

QPointF AtSpiReader::compositorOrigin(AtspiAccessible *accessible) {
    const AtSpiAccessibleRef window = windowOf(accessible);
    if (!window)
        throw AtSpiFailure{AXError::cannotComplete};
    const QString key = objectKey(window.get());
    auto known = m_state.compositorOrigins.constFind(key);
    if (known == m_state.compositorOrigins.constEnd()) {
        auto &kept = m_state.compositorToplevels;
        const auto cached = kept.constFind(key);
        AccessibleToplevel toplevel = cached != kept.constEnd() ? cached->second : accessibleToplevel(window.get());
        std::optional<ToplevelGeometry> geometry = m_state.compositor->toplevelGeometry(m_pid, toplevel.title);
        // A window of another size may have changed what it says of itself (its decorations).
        if (cached != kept.constEnd() && geometry && geometry->windowGeometry.size() != cached->first) {
            toplevel = accessibleToplevel(window.get());
            geometry = m_state.compositor->toplevelGeometry(m_pid, toplevel.title);
        }
        if (kept.size() >= AtSpiDesktopState::compositorToplevelsKept)
            kept.clear();
        if (geometry)
            kept.insert(key, {geometry->windowGeometry.size(), toplevel});
        keepForThisTurn();
        known = m_state.compositorOrigins.insert(
            key, geometry ? std::optional(windowOrigin(*geometry, toplevel)) : std::nullopt);
    }
    if (!*known)
        throw AtSpiFailure{AXError::cannotComplete};
    return **known;
}

std::optional<QRectF> AtSpiReader::windowExtents(AtspiAccessible *accessible) {
    const AtSpiRef<AtspiComponent> component(atspi_accessible_get_component_iface(accessible));
    count();
    GError *error = nullptr;
    AtspiRect *rect =
        component ? atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_WINDOW, &error) : nullptr;
    check(error);
    std::optional<QRectF> answer =
        rect ? std::optional(QRectF(rect->x, rect->y, rect->width, rect->height)) : std::nullopt;
    g_free(rect);
    return answer;
}

AccessibleToplevel AtSpiReader::accessibleToplevel(AtspiAccessible *window) {
    AccessibleToplevel toplevel{.title = name(window), .toolkit = toolkit(window).family};
    if (const std::optional<QRectF> own = windowExtents(window)) {
        toplevel.size = own->size();
        toplevel.origin = own->topLeft();
    }
    // A GTK 3 window that decorates itself starts its children inside its shadows.
    if (toplevel.toolkit == ToolkitFamily::gtk3) {
        const std::vector<AtSpiAccessibleRef> children = this->children(window);
        if (!children.empty()) {
            if (const std::optional<QRectF> child = windowExtents(children.front().get()))
                toplevel.childrenOrigin = child->topLeft();
        }
    }
    return toplevel;
}

std::optional<QRectF> AtSpiReader::extents(AtspiAccessible *accessible) {
    const QString key = objectKey(accessible);
    if (const auto known = m_state.extents.constFind(key); known != m_state.extents.constEnd())
        return *known;
    const AtSpiRef<AtspiComponent> component(atspi_accessible_get_component_iface(accessible));
    count();
    std::optional<QRectF> answer;
    if (component) {
        GError *error = nullptr;
        AtspiRect *rect =
            atspi_component_get_extents(component.get(), AtspiCoordType(coordinateType(accessible)), &error);
        check(error);
        answer = screenRect(accessible, rect);
    }
    keepForThisTurn();
    return *m_state.extents.insert(key, answer);
}

QRectF AtSpiReader::screenRect(AtspiAccessible *accessible, AtspiRect *rect) {
    QRectF answer(rect->x, rect->y, rect->width, rect->height);
    g_free(rect);
    if (toolkit(accessible).panesLagTheirWindow)
        answer.translate(paneLag(accessible));
    const std::shared_ptr<X11Workspace> &workspace = m_state.workspace;
    const AtSpiToolkit &kit = toolkit(accessible);
    if (placedByCompositor()) {
        answer.translate(compositorOrigin(accessible));
    } else if (kit.windowCoordinatesOnly && workspace && workspace->connection()) {
        if (const std::optional<QPointF> origin = x11WindowOrigin(accessible))
            answer.translate(*origin);
    } else if (kit.placedByServerWindow && workspace && workspace->connection()) {
        answer.translate(serverWindowCorrection(accessible));
    }
    return accessibilityRect(answer);
}

std::optional<QPointF> AtSpiReader::x11WindowOrigin(AtspiAccessible *accessible) {
    const AtSpiAccessibleRef window = windowOf(accessible);
    if (!window)
        return std::nullopt;
    const QString key = objectKey(window.get());
    auto known = m_state.windowOrigins.constFind(key);
    if (known == m_state.windowOrigins.constEnd()) {
        std::optional<QPointF> origin;
        const std::optional<uint32_t> client = windowNumber(window.get());
        if (const std::optional<QRectF> frame =
                client ? m_state.workspace->connection()->frameOf(*client) : std::nullopt) {
            const AtSpiDesktopState::WindowMargins margins = marginsOf(*client, frame->size(), window.get());
            origin = windowOrigin(x11ToplevelGeometry(*frame, margins.margins),
                                  {.toolkit = toolkit(accessible).family, .origin = margins.toolkitOrigin});
        }
        keepForThisTurn();
        known = m_state.windowOrigins.insert(key, origin);
    }
    return *known;
}

QPointF AtSpiReader::serverWindowCorrection(AtspiAccessible *accessible) {
    const AtSpiAccessibleRef window = windowOf(accessible);
    const std::optional<uint32_t> client = window ? windowNumber(window.get()) : std::nullopt;
    const std::optional<QRectF> frame = client ? m_state.workspace->connection()->frameOf(*client) : std::nullopt;
    if (!frame)
        return {};
    const QString key = objectKey(window.get());
    auto believed = m_state.believedOrigins.constFind(key);
    if (believed == m_state.believedOrigins.constEnd()) {
        // The toolkit's window is its X window: its own screen position is where it believes that lies.
        const AtSpiRef<AtspiComponent> component(atspi_accessible_get_component_iface(window.get()));
        count();
        GError *error = nullptr;
        AtspiRect *rect =
            component ? atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, &error) : nullptr;
        check(error);
        std::optional<QPointF> origin = rect ? std::optional(QPointF(rect->x, rect->y)) : std::nullopt;
        g_free(rect);
        keepForThisTurn();
        believed = m_state.believedOrigins.insert(key, origin);
    }
    return *believed ? frame->topLeft() - **believed : QPointF();
}

AtSpiDesktopState::WindowMargins AtSpiReader::marginsOf(uint32_t client, QSizeF xSize, AtspiAccessible *window) {
    auto &kept = m_state.windowMargins;
    if (const auto known = kept.constFind(client); known != kept.constEnd() && known->xSize == xSize)
        return *known;
    const std::optional<std::vector<uint32_t>> property =
        m_state.workspace->connection()->numbers(client, "_GTK_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    // The toolkit's window in its own coordinates: its size, and where GTK 4.18 starts it.
    const std::optional<QRectF> own = windowExtents(window);
    const std::optional<QMarginsF> margins = frameMargins(property, xSize, own);
    // A window read before its first layout, or while it settles, is asked again next time:
    // kept, its answer would hold until the X window changes size.
    if (!margins)
        return {xSize, {}, {}};
    if (kept.size() >= AtSpiDesktopState::windowMarginsKept)
        kept.clear();
    return *kept.insert(client, {xSize, *margins, own ? own->topLeft() : QPointF()});
}

std::optional<uint32_t> AtSpiReader::windowNumber(AtspiAccessible *window) {
    const std::shared_ptr<X11Workspace> &workspace = m_state.workspace;
    if (!workspace || !workspace->connection())
        return std::nullopt;
    const std::vector<uint32_t> clients = workspace->clientWindows(m_pid);
    if (clients.size() <= 1)
        return clients.empty() ? std::nullopt : std::optional(clients.front());
    const QString title = name(window);
    for (const uint32_t client : clients) {
        const auto named = workspace->connection()->bytes(client, "_NET_WM_NAME");
        if (named && QString::fromUtf8(*named) == title)
            return client;
    }
    // Else the client window that overlaps the element's window most, where its toolkit tells
    // where that lies.
    if (toolkit(window).windowCoordinatesOnly || toolkit(window).placedByServerWindow)
        return clients.back();
    return windowOverlapping(clients, window);
}

std::optional<uint32_t> AtSpiReader::windowOverlapping(const std::vector<uint32_t> &clients, AtspiAccessible *window) {
    const std::optional<QRectF> frame = extents(window);
    std::optional<uint32_t> best;
    qreal bestArea = -1;
    for (const uint32_t client : clients) {
        const auto geometry = m_state.workspace->connection()->frameOf(client);
        if (!geometry || !frame)
            continue;
        const QRectF overlap = accessibilityRect(*geometry).intersected(*frame);
        const qreal area = overlap.width() * overlap.height();
        if (area > bestArea) {
            bestArea = area;
            best = client;
        }
    }
    return best ? best : std::optional(clients.back());
}

// The distance from a lagging root pane to GTK's widget of its size that holds it, found breadth
// first from the pane's parent and from the application's windows of the pane's name: the parent
// is the window, or, once the application was asked before its window was walked, a frame of
// LibreOffice's own that holds the pane alone. Only what could hold the pane is looked into.
QPointF AtSpiReader::holderLag(AtspiAccessible *pane, const QString &paneKey) {
    const std::optional<QRectF> own = answeredExtents(*this, pane);
    if (!own)
        return {};
    std::deque<std::pair<AtSpiAccessibleRef, int>> pending{{parent(pane), 0}};
    if (AtspiAccessible *root = m_state.applications.root(m_pid)) {
        const QString title = name(pane);
        for (AtSpiAccessibleRef &window : children(root))
            if (name(window.get()) == title)
                pending.emplace_back(std::move(window), 0);
    }
    // The parent is often also the window of the pane's name: each object is looked at once.
    QSet<QString> seen{paneKey};
    for (int looked = 0; !pending.empty() && looked < holdersLookedAt;) {
        auto [candidate, depth] = std::move(pending.front());
        pending.pop_front();
        if (!candidate)
            continue;
        const QString key = objectKey(candidate.get());
        if (seen.contains(key))
            continue;
        seen.insert(key);
        ++looked;
        const std::optional<QRectF> held = answeredExtents(*this, candidate.get());
        if (held && held->size() == own->size())
            return held->topLeft() - own->topLeft();
        const bool mayHold = !held || (held->width() >= own->width() && held->height() >= own->height());
        if (mayHold && depth < holderDepth)
            for (AtSpiAccessibleRef &child : children(candidate.get()))
                pending.emplace_back(std::move(child), depth + 1);
    }
    return {};
}

// Where LibreOffice's own widgets show: its root pane lags the GTK widget that holds it.
QPointF AtSpiReader::paneLag(AtspiAccessible *accessible) {
    const QString key = objectKey(accessible);
    if (const auto known = m_state.paneLags.constFind(key); known != m_state.paneLags.constEnd())
        return *known;
    AtSpiAccessibleRef pane = AtSpiAccessibleRef::share(accessible);
    while (pane && role(pane.get()) != ATSPI_ROLE_ROOT_PANE)
        pane = parent(pane.get());
    QPointF lag;
    if (pane) {
        const QString paneKey = objectKey(pane.get());
        if (const auto known = m_state.paneLags.constFind(paneKey); known != m_state.paneLags.constEnd()) {
            lag = *known;
        } else {
            lag = holderLag(pane.get(), paneKey);
            m_state.paneLags.insert(paneKey, lag);
        }
    }
    keepForThisTurn();
    m_state.paneLags.insert(key, lag);
    return lag;
}

}  // namespace Platform
