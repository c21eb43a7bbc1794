#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace UninstallHelper {

// The program an "Exec=" value starts: its first word, with the quoting of desktop entries
// undone. Nothing when the value is empty or a quote is left open.
std::optional<QString> execProgram(const QString &exec);

// Removes those desktop entry files whose program lies inside installedFolder, which the user
// moved to the trash: the desktop would otherwise keep offering a program that is gone. Entries
// of other programs, and missing files, are left alone. The entries it could not remove.
QStringList removeEntriesOfTrashedCopy(const QString &installedFolder, const QStringList &entryFiles);

}  // namespace UninstallHelper
