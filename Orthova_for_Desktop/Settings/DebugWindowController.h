#pragma once

#include "Orthova_for_Desktop/Settings/DebugWindowState.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <memory>

class QWidget;

namespace Platform {
class UserDefaults;
}

namespace Orthova {

// Owns the inspector's window: made at the first showing and kept when closed, collapsed to
// 250 × 180 (fixed) or expanded to 600 × 800 (resizable), its frame stored under
// "debugInspectorWindowFrame" of the program's own suite at each close and restored only when
// the window is made. Main actor.
class InspectorController : public QObject, public Platform::SharedService<InspectorController> {
public:
    static inline const QString windowFrameKey = QStringLiteral("debugInspectorWindowFrame");
    static constexpr QSize collapsedSize{250, 180};
    static constexpr QSize expandedSize{600, 800};

    // The one controller, made on first use: the inspector is a developer's tool, so the
    // program installs none.
    static std::shared_ptr<InspectorController> makeStandIn();
    explicit InspectorController(Platform::UserDefaults &standardDefaults);
    ~InspectorController() override;

    // Makes the window when there is none, sizes it by the collapse state and shows it in front
    // without activating it.
    void showInspector();
    // Stores the frame; the window itself stays.
    void windowWillClose();

    InspectorState &inspectorState() { return m_inspectorState; }
    QWidget *window() const { return m_window; }

private:
    void createWindow();
    void applyCollapseSizing();

    Platform::UserDefaults &m_standardDefaults;
    QPointer<QWidget> m_window;
    InspectorState m_inspectorState;
};

}  // namespace Orthova
