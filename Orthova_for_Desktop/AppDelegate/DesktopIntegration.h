#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Orthova {

// Makes an installed copy known to the desktop: its entry in the user's applications folder,
// the handler of orthova: links.
struct DesktopIntegration {
    // "<data home>/applications", normally ~/.local/share/applications.
    QString applicationsFolder;
    // Starts a tool with exactly these arguments, not waited for.
    std::function<void(const QString &program, const QStringList &arguments)> run;

    static DesktopIntegration standard();

    // Writes the entry for the program at that path as orthova.desktop when its content differs,
    // then makes it the orthova: handler. Whether it wrote.
    bool install(const QString &program) const;
};

}  // namespace Orthova
