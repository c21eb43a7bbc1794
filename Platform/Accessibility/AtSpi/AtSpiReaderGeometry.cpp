// Where an object lies on the screen, and which X client window an accessible window is.
#include "Platform/Accessibility/AtSpi/AtSpiReader_p.h"

#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"
#include "Platform/Accessibility/WindowOriginSource.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/Workspace/X11/X11Workspace.h"
#include "Platform/X11/XcbConnection.h"

namespace Platform {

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

AccessibleToplevel AtSpiReader::accessibleToplevel(AtspiAccessible *window) {
    const auto windowExtents = [this](AtspiAccessible *object) -> std::optional<QRectF> {
        const AtSpiRef<AtspiComponent> component(atspi_accessible_get_component_iface(object));
        count();
        if (!component)
            return std::nullopt;
        GError *error = nullptr;
        AtspiRect *rect = atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_WINDOW, &error);
        check(error);
        const QRectF answer(rect->x, rect->y, rect->width, rect->height);
        g_free(rect);
        return answer;
    };
    AccessibleToplevel toplevel{.title = name(window), .toolkit = toolkit(window).family};
    if (const std::optional<QRectF> own = windowExtents(window))
        toplevel.size = own->size();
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
        const AtSpiAccessibleRef window = windowOf(accessible);
        if (const std::optional<uint32_t> client = window ? windowNumber(window.get()) : std::nullopt) {
            if (const std::optional<QRectF> frame = workspace->connection()->frameOf(*client))
                answer.translate(
                    windowOrigin(x11ToplevelGeometry(*frame, marginsOf(*client, frame->size(), window.get())),
                                 {.toolkit = kit.family}));
        }
    } else if (kit.placedByServerWindow && workspace && workspace->connection()) {
        answer.translate(serverWindowCorrection(accessible));
    }
    return accessibilityRect(answer);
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

QMarginsF AtSpiReader::marginsOf(uint32_t client, QSizeF xSize, AtspiAccessible *window) {
    auto &kept = m_state.windowMargins;
    if (const auto known = kept.constFind(client); known != kept.constEnd() && known->first == xSize)
        return known->second;
    const std::optional<std::vector<uint32_t>> property =
        m_state.workspace->connection()->numbers(client, "_GTK_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    std::optional<QSizeF> own;
    if (!property) {
        // Window coordinates start at the toolkit's window, so its own extents are its size.
        const AtSpiRef<AtspiComponent> component(atspi_accessible_get_component_iface(window));
        count();
        GError *error = nullptr;
        AtspiRect *rect =
            component ? atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_WINDOW, &error) : nullptr;
        check(error);
        if (rect)
            own = QSizeF(rect->width, rect->height);
        g_free(rect);
    }
    if (kept.size() >= AtSpiDesktopState::windowMarginsKept)
        kept.clear();
    const QMarginsF margins = frameMargins(property, xSize, own);
    kept.insert(client, {xSize, margins});
    return margins;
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

}  // namespace Platform
