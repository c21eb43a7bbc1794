#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace UninstallHelper {

// The installed copy the service unit names ("--installed-path <folder>"), cleaned. Nothing when
// the argument is missing, empty or not an absolute path.
std::optional<QString> installedPathArgument(const QStringList &arguments);

}  // namespace UninstallHelper
