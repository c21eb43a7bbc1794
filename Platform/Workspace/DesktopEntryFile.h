#pragma once

#include "Platform/Errors/Result.h"

#include <QString>

#include <optional>

namespace Platform {

// The keys of a desktop entry file's [Desktop Entry] group that the workspace uses.
struct DesktopEntryFile {
    // "Name=", never a translation ("Name[de]=").
    std::optional<QString> name;
    // "Icon=": a theme icon name or an absolute path.
    std::optional<QString> icon;
    // "Exec=", string escapes undone; its words are still quoted.
    std::optional<QString> exec;
    // "Hidden=true": the user removed the entry.
    bool hidden = false;

    // Reads the file with a line reader of its own (QSettings would split values at commas).
    // Fails when the file cannot be read or has no [Desktop Entry] group.
    static Result<DesktopEntryFile> read(const QString &path);
    static std::optional<DesktopEntryFile> parse(const QByteArray &contents);
};

}  // namespace Platform
