#pragma once

#include <QObject>

namespace Orthova {

// The inspector's two remembered choices, each written to the shared settings suite at every
// assignment. Creating the state reads both and writes them back. Main actor.
class InspectorState : public QObject {
    Q_OBJECT
public:
    InspectorState();

    // "Open on launch": stored only; nothing opens the inspector at start.
    bool showInspectorOnLaunch() const { return m_showInspectorOnLaunch; }
    void setShowInspectorOnLaunch(bool value);
    // The inspector shows only its summary.
    bool collapseInspector() const { return m_collapseInspector; }
    void setCollapseInspector(bool value);

Q_SIGNALS:
    // After every assignment, also of an equal value.
    void showInspectorOnLaunchChanged(bool value);
    void collapseInspectorChanged(bool value);

private:
    bool m_showInspectorOnLaunch = false;
    bool m_collapseInspector = false;
};

}  // namespace Orthova
