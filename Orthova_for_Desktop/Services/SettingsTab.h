#pragma once

#include <QString>

namespace Orthova {

// The pages of the settings window, in toolbar order.
enum class SettingsTab {
    general,
    languages,
    shortcuts,
    apps,
    advanced
};

QString rawValue(SettingsTab tab);

}  // namespace Orthova
