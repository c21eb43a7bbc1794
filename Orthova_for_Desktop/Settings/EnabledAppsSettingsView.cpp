#include "Orthova_for_Desktop/Settings/EnabledAppsSettingsView.h"

#include "Orthova_for_Desktop/AppGroup/LiveAppList.h"
#include "Orthova_for_Desktop/Settings/EnableAppsList.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsPageLayout.h"

#include <QVBoxLayout>

namespace Orthova {

EnabledAppsSettingsView::EnabledAppsSettingsView(QWidget *parent)
    : SettingsPage(parent), m_list(new EnableAppsList(std::make_shared<EnabledApps>(), true)) {
    QVBoxLayout *layout = makeSettingsPageLayout(this);
    m_list->setMinimumHeight(minimumListHeight);
    layout->addWidget(m_list);
}

}  // namespace Orthova
