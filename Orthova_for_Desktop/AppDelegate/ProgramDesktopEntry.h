#pragma once

#include <QByteArray>
#include <QString>

namespace Orthova {

// The program's desktop entry for the program at that absolute path: it opens orthova:// links,
// text files and the open-in-editor action, with the icon in the bundle's Resources folder. Made from the template that
// the build fills in for build/bin/orthova.desktop, so an installed copy writes the same entry.
QByteArray programDesktopEntry(const QString &program);

}  // namespace Orthova
