#include "Orthova_for_Desktop/Settings/AppInfo.h"

#include <QHashFunctions>

std::size_t qHash(const AppInfo &app, std::size_t seed) noexcept { return qHash(app.bundleID, seed); }

std::size_t std::hash<AppInfo>::operator()(const AppInfo &app) const noexcept { return qHash(app); }
