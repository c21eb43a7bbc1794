#pragma once

#include "Platform/Application/InstanceMessage.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Orthova {

// What the program's arguments (without the program's own name) ask of the running instance:
// "service" for --open-in-editor, "open" with every other argument as an absolute address
// (a relative path resolved in folder), and nothing when there is no such argument (a plain
// start, or a login start's --autostart).
std::optional<Platform::InstanceMessage> launchArgumentsMessage(const QStringList &arguments, const QString &folder);

}  // namespace Orthova
