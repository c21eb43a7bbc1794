#pragma once

#include "Orthova_for_Desktop/Settings/SettingsPage.h"

namespace Orthova {

class EnableAppsList;

// The applications page: the list card over a live list of its own.
class EnabledAppsSettingsView : public SettingsPage {
public:
    static constexpr int minimumListHeight = 400;

    explicit EnabledAppsSettingsView(QWidget *parent = nullptr);

    EnableAppsList *list() const { return m_list; }

private:
    EnableAppsList *m_list;
};

}  // namespace Orthova
