#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform::ShellExtension {

// The user's GNOME Shell settings about extensions (org.gnome.shell), as GSettings keeps them.
struct ShellSettings {
    QStringList enabled;   // enabled-extensions
    QStringList disabled;  // disabled-extensions, which wins over enabled-extensions
    bool userExtensionsOff = false;
};

// Nothing where GNOME Shell's settings are not installed.
std::optional<ShellSettings> readShellSettings();

// Names the extension in enabled-extensions and takes it off disabled-extensions; false where
// the settings are not installed.
bool listAsEnabled(const QString &uuid);

// disable-user-extensions off.
bool turnUserExtensionsOn();

}  // namespace Platform::ShellExtension
