#include "Orthova_for_Desktop/FloatingWidget/WidgetSnappingController.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnapping.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnappingWindow.h"
#include "Platform/UserDefaults/UserDefaults.h"

namespace Orthova {

WidgetSnappingController::WidgetSnappingController(std::shared_ptr<WidgetState> state,
                                                   std::shared_ptr<WidgetGeometryState> geometry,
                                                   std::shared_ptr<AppGroupDefaults> defaults)
    : m_state(std::move(state)),
      m_geometry(std::move(geometry)),
      m_defaults(std::move(defaults)),
      m_window(std::make_unique<WidgetSnappingWindow>(m_state, m_geometry)),
      m_snapIndexForApp(WidgetSnapping::snapIndexesFromStored(m_defaults->defaults().object(snapIndexKey))) {}

WidgetSnappingController::~WidgetSnappingController() = default;

void WidgetSnappingController::showSnappingWindow(const QRectF &editorFrame) {
    setIfDifferent(m_geometry->editorFrame, editorFrame);
    m_window->setFrame(WidgetSnapping::snappingWindowFrame(editorFrame));
    m_window->orderFront();
}

void WidgetSnappingController::placeWidget(const QRectF &editorFrame) {
    const QString bundleID = m_state->focusedAppBundleID.value();
    // Placements jump; only drops animate.
    setIfDifferent(m_state->animateSnapping, false);
    const QList<QRectF> points = WidgetSnapping::snapPoints(editorFrame, m_geometry->screenFrame.value());
    const std::int64_t index = snapIndex(bundleID);
    if (const std::optional<QRectF> target = requestMove(points[index]))
        setIfDifferent(m_geometry->widgetFrame, *target);
    setIfDifferent(m_state->snapTargetIndex, index);
}

void WidgetSnappingController::updateSnapTarget(const QRectF &widgetFrame) {
    const QList<QRectF> points =
        WidgetSnapping::snapPoints(m_geometry->editorFrame.value(), m_geometry->screenFrame.value());
    const std::int64_t current = m_state->snapTargetIndex.value();
    if (WidgetSnapping::validSnapIndex(current) != current)
        m_state->snapTargetIndex.set(WidgetSnapping::defaultSnapIndex);
    setIfDifferent(m_state->snapTargetIndex,
                   WidgetSnapping::snapTarget(widgetFrame, points, m_state->snapTargetIndex.value()));
}

void WidgetSnappingController::snapToTarget() {
    const QString bundleID = m_state->focusedAppBundleID.value();
    const std::int64_t index = m_state->snapTargetIndex.value();
    setIfDifferent(m_state->animateSnapping, true);
    const QList<QRectF> points =
        WidgetSnapping::snapPoints(m_geometry->editorFrame.value(), m_geometry->screenFrame.value());
    if (WidgetSnapping::validSnapIndex(index) != index) {
        remember(bundleID, WidgetSnapping::defaultSnapIndex);
        return;
    }
    remember(bundleID, index);
    requestMove(points[index]);
}

void WidgetSnappingController::hideSnappingPoints() {
    setIfDifferent(m_state->showSnappingPoints, false);
    m_window->orderOut();
}

std::int64_t WidgetSnappingController::snapIndex(const QString &bundleID) const {
    return WidgetSnapping::validSnapIndex(m_snapIndexForApp.value(bundleID, WidgetSnapping::defaultSnapIndex));
}

void WidgetSnappingController::remember(const QString &bundleID, std::int64_t index) {
    m_snapIndexForApp.insert(bundleID, index);
    m_defaults->defaults().setObject(snapIndexKey, WidgetSnapping::storedSnapIndexes(m_snapIndexForApp));
}

std::optional<QRectF> WidgetSnappingController::requestMove(const QRectF &snapFrame) {
    const QRectF widgetFrame = m_geometry->widgetFrame.value();
    if (widgetFrame.topLeft() == snapFrame.topLeft())
        return std::nullopt;
    // The window keeps its size; before its first frame is known it has the standard one.
    const QSizeF size = widgetFrame.isEmpty() ? WidgetSnapping::widgetWindowSize : widgetFrame.size();
    const QRectF target(snapFrame.topLeft(), size);
    m_geometry->widgetSnapFrame.set(target);
    return target;
}

}  // namespace Orthova
