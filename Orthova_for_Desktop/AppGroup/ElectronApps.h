#pragma once

#include <QString>
#include <QStringList>

namespace Orthova {

// The host applications built on Electron, by application identifier. Their fields take text
// only as key input and pasted text, show it a moment late, and draw a taller caret.
inline const QStringList electronApps{
    QStringLiteral("md.obsidian"),
    QStringLiteral("org.whispersystems.signal-desktop"),
    QStringLiteral("com.tinyspeck.slackmacgap"),
    QStringLiteral("com.microsoft.teams"),
    QStringLiteral("com.hnc.Discord"),
    QStringLiteral("notion.id"),
};

}  // namespace Orthova
