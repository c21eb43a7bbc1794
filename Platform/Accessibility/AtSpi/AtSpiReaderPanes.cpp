// Where LibreOffice's own widgets show: its root pane lags the GTK widget that holds it.
#include "Platform/Accessibility/AtSpi/AtSpiReader_p.h"

#include "Platform/Accessibility/AtSpi/AtSpiRequest_p.h"

#include <deque>

namespace Platform {

namespace {
// GTK's widgets between the window and the root pane: a few levels, a few each.
constexpr int holderDepth = 3;
constexpr int holdersLookedAt = 16;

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
            // The pane names its window as its parent: GTK's widget that holds it is the first of
            // its size from there down.
            const std::optional<QRectF> own = answeredExtents(*this, pane.get());
            std::deque<std::pair<AtSpiAccessibleRef, int>> pending{{parent(pane.get()), 0}};
            for (int looked = 0; own && !pending.empty() && looked < holdersLookedAt; ++looked) {
                auto [candidate, depth] = std::move(pending.front());
                pending.pop_front();
                if (!candidate || objectKey(candidate.get()) == paneKey)
                    continue;
                const std::optional<QRectF> held = answeredExtents(*this, candidate.get());
                if (held && held->size() == own->size()) {
                    lag = held->topLeft() - own->topLeft();
                    break;
                }
                if (depth < holderDepth)
                    for (AtSpiAccessibleRef &child : children(candidate.get()))
                        pending.emplace_back(std::move(child), depth + 1);
            }
            m_state.paneLags.insert(paneKey, lag);
        }
    }
    keepForThisTurn();
    m_state.paneLags.insert(key, lag);
    return lag;
}

}  // namespace Platform
