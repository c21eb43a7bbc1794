#pragma once

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orthova {

// One of the one-time hints: the applications that bring it, where the time of its showing is
// stored and what it says.
struct MenuBarHintEntry {
    // Compared exactly, letter case included.
    QStringList bundleIDs;
    std::optional<QDateTime> (AppGroupDefaults::*lastShown)() const;
    void (AppGroupDefaults::*setLastShown)(const std::optional<QDateTime> &);
    const QString &(*title)();
    const QString &(*subtitle)();
    QString trackingId;
    // The title names the product ("brand") and the browser ("browser").
    bool isBrowser = false;
};

// The first of the hints, in the order they are tried, for bundleID; nothing when none names it.
const MenuBarHintEntry *menuBarHintEntry(const QString &bundleID);

}  // namespace Orthova
