#pragma once

#include "Platform/Errors/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace Platform {

// The program's GNOME Shell extension: the window service that tells where windows lie on a
// Wayland session, where the shell gives their positions to no client. Installed per user.
namespace ShellExtension {

inline constexpr char uuid[] = "window-service@desktop.orthova.com";
inline constexpr char serviceName[] = "com.orthova.desktop.ShellWindows";
inline constexpr char servicePath[] = "/com/orthova/desktop/ShellWindows";
inline constexpr char serviceInterface[] = "com.orthova.desktop.ShellWindows";

// How a shell loads an extension: as scripts through `imports` (43 and 44), or as ES modules
// (45 and later).
enum class Variant {
    scripts,
    modules,
};

// The variant for a shell's version ("43.9"), or nothing for a shell older than 43 or a version
// that does not read as one.
std::optional<Variant> variantFor(const QString &shellVersion);

struct File {
    QString name;
    QByteArray contents;
};
// The extension's files: metadata.json for the shells of the variant, extension.js, and the
// program it answers (an absolute path to its executable).
std::vector<File> files(Variant variant, const QString &programPath);

// Where the extension lies in a user's data folder (XDG_DATA_HOME).
QString folder(const QString &dataHome);

// Writes the extension's files into the user's data folder, each whole or not at all.
Result<void> install(const QString &dataHome, Variant variant, const QString &programPath);

}  // namespace ShellExtension

}  // namespace Platform
