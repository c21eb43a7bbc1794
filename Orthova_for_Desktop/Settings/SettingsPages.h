#pragma once

#include "Orthova_for_Desktop/Seams/SettingsTab.h"

#include <functional>
#include <memory>

class QWidget;

namespace Orthova {

// Makes a settings page afresh, each time its tab is selected.
using SettingsPageMaker = std::function<std::unique_ptr<QWidget>()>;

// The page of a tab; the shortcuts page comes from shortcutsPage.
std::unique_ptr<QWidget> makeSettingsPage(SettingsTab tab, const SettingsPageMaker &shortcutsPage);
// Until the shortcuts page is built: an empty page.
std::unique_ptr<QWidget> makeShortcutsStandInPage();

}  // namespace Orthova
