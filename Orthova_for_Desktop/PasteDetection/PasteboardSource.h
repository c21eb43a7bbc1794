#pragma once

#include "Orthova_for_Desktop/Seams/PasteboardSnapshot.h"
#include "Platform/Pasteboard/Pasteboard.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace PasteDetection {

// The applications whose window title is kept as the source of a copy: terminals (whose title
// names the host or folder) and Firefox (whose title names the page).
const QSet<QString> &titleInspectedApplications();

// The application in front when the clipboard changed.
struct FrontmostApplication {
    std::optional<QString> bundleID;
    std::optional<QString> name;
};

// The host of an http or https address, as written; nothing for another scheme, an address
// without a host or text that is no address.
std::optional<QString> httpHost(const QString &text);
// The host of the page the clipboard's content was copied from: the browser's source address,
// else the first address in the web engine's own data.
std::optional<QString> sourceURLHost(const QList<Platform::PasteboardItem> &items);

// Where the clipboard's content came from: the page's host, else the frontmost application,
// with the window title for the title-inspected ones.
Orthova::PasteboardSnapshot::Source pasteboardSource(const QList<Platform::PasteboardItem> &items,
                                                     const std::optional<FrontmostApplication> &frontmost,
                                                     const std::optional<QString> &windowTitle);

}  // namespace PasteDetection
