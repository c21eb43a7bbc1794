#pragma once

#include <QString>

#include <cstddef>
#include <functional>

// A host application, named by its bundle identifier; two are the same application when
// their identifiers are equal.
struct AppInfo {
    QString bundleID;

    friend bool operator==(const AppInfo &, const AppInfo &) = default;
};

std::size_t qHash(const AppInfo &app, std::size_t seed = 0) noexcept;

template <>
struct std::hash<AppInfo> {
    std::size_t operator()(const AppInfo &app) const noexcept;
};
