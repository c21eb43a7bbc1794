#pragma once

#include <QString>

namespace Orthova {

// Makes an installed copy known to the desktop: its entry in the user's applications folder,
// the handler of orthova: links.
struct DesktopIntegration {
    // "<data home>/applications", normally ~/.local/share/applications.
    QString applicationsFolder;
    // The user's mimeapps.list, normally ~/.config/mimeapps.list.
    QString mimeAppsList;

    static DesktopIntegration standard();

    // Writes the entry for the program at that path as orthova.desktop when its content differs,
    // and makes it the orthova: handler where the desktop looks for one (the link type only:
    // text files stay with the user's editor). Whether it wrote the entry.
    bool install(const QString &program) const;

private:
    bool writeEntry(const QString &program) const;
    void registerLinkHandler() const;
};

}  // namespace Orthova
