#include "Orthova_for_Desktop/Settings/DebugWindowState.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"

namespace Orthova {

InspectorState::InspectorState() {
    const std::shared_ptr<AppGroupDefaults> defaults = AppGroupDefaults::shared();
    setShowInspectorOnLaunch(defaults->debugShowInspector());
    setCollapseInspector(defaults->debugCollapseInspector());
}

void InspectorState::setShowInspectorOnLaunch(bool value) {
    m_showInspectorOnLaunch = value;
    AppGroupDefaults::shared()->setDebugShowInspector(value);
    Q_EMIT showInspectorOnLaunchChanged(value);
}

void InspectorState::setCollapseInspector(bool value) {
    m_collapseInspector = value;
    AppGroupDefaults::shared()->setDebugCollapseInspector(value);
    Q_EMIT collapseInspectorChanged(value);
}

}  // namespace Orthova

#include "moc_DebugWindowState.cpp"
