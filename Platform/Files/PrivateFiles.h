#pragma once

#include "Platform/Errors/Result.h"

#include <QFileDevice>
#include <QString>

namespace Platform {

// What the program writes under its data, cache and settings folders is its user's alone: texts
// checked, accounts, logs. Folders are 0700, files 0600 (an executable keeps its owner's x).

inline constexpr QFileDevice::Permissions privateFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// Makes the folder with any missing parents and gives the folder itself 0700.
Result<void> makePrivateFolder(const QString &path);
// Takes every group and other permission from path and all under it, without following links:
// folders end 0700, files keep only their owner's bits. Nothing there is no failure.
Result<void> makeTreePrivate(const QString &path);

}  // namespace Platform
