#include "Orthova_for_Desktop/SettingsWindow/EnabledAppsSettingsView.h"

#include "Orthova_for_Desktop/Settings/LiveAppList.h"
#include "Orthova_for_Desktop/SettingsWindow/EnableAppsList.h"
#include "Orthova_for_Desktop/SettingsWindow/impl/SettingsPageLayout.h"

#include <QVBoxLayout>

namespace Orthova {

EnabledAppsSettingsView::EnabledAppsSettingsView(QWidget *parent)
    : SettingsPage(parent), m_list(new EnableAppsList(std::make_shared<EnabledApps>(), true)) {
    QVBoxLayout *layout = makeSettingsPageLayout(this);
    m_list->setMinimumHeight(minimumListHeight);
    layout->addWidget(m_list);
}

}  // namespace Orthova
