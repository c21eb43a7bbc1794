#pragma once

#include <QHash>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Orthova {

class AppGroupDefaults;
class WidgetGeometryState;
class WidgetSnappingWindow;
class WidgetState;

// Keeps the widget on one of the four snap points around the editor: remembers the point
// chosen per application, follows the dragged widget with the target and drops it there.
// Moves the widget only by publishing WidgetGeometryState::widgetSnapFrame. Main thread.
class WidgetSnappingController {
public:
    // The settings key of the remembered points: bundle identifier → index.
    static inline const QString snapIndexKey = QStringLiteral("floatingWidgetSnappedIndex");

    // Reads the remembered points from defaults' suite.
    WidgetSnappingController(std::shared_ptr<WidgetState> state, std::shared_ptr<WidgetGeometryState> geometry,
                             std::shared_ptr<AppGroupDefaults> defaults);
    ~WidgetSnappingController();

    // Publishes the editor frame and lays the snapping window around it.
    void showSnappingWindow(const QRectF &editorFrame);
    // Jumps the widget to the point remembered for the focused application (3 when none).
    void placeWidget(const QRectF &editorFrame);
    // Makes the point nearest to the widget the target.
    void updateSnapTarget(const QRectF &widgetFrame);
    // The drop: remembers the target for the focused application and slides the widget there.
    void snapToTarget();
    // Hides the points and the snapping window.
    void hideSnappingPoints();

    // The remembered index for an application, as placement uses it: 3 when none is
    // remembered or the stored one is out of range.
    std::int64_t snapIndex(const QString &bundleID) const;
    WidgetSnappingWindow &snappingWindow() const { return *m_window; }

private:
    void remember(const QString &bundleID, std::int64_t index);
    // Publishes the move to the frame's origin unless the widget is there; the frame moved to.
    std::optional<QRectF> requestMove(const QRectF &snapFrame);

    std::shared_ptr<WidgetState> m_state;
    std::shared_ptr<WidgetGeometryState> m_geometry;
    std::shared_ptr<AppGroupDefaults> m_defaults;
    std::unique_ptr<WidgetSnappingWindow> m_window;
    QHash<QString, std::int64_t> m_snapIndexForApp;
};

}  // namespace Orthova
