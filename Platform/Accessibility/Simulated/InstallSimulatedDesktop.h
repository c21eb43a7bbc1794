#pragma once

#include <QString>

#include <optional>

namespace Platform {

// Makes a simulated desktop the process-wide accessibility backend and workspace: the JSON
// desktop at fixturePath, or one without applications when the path is empty. Returns why it
// could not (an unreadable fixture); nothing is installed then. For composition roots.
std::optional<QString> installSimulatedDesktop(const QString &fixturePath);

}  // namespace Platform
