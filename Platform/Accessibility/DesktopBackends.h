#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class AXBackend;
class Workspace;

// Which desktop the accessibility and workspace layers talk to, chosen once at start-up.
struct DesktopBackendOptions {
    // One of availableDesktopBackends().
    QString backend = QStringLiteral("sim");
    // For "sim": the JSON desktop to load; empty for a desktop without applications.
    QString fixturePath;
};

QStringList availableDesktopBackends();

// Makes the chosen desktop the process-wide accessibility backend and workspace.
// Returns why it could not (unknown backend, unreadable fixture); nothing is installed then.
std::optional<QString> installDesktopBackends(const DesktopBackendOptions &options);

// The pair that serves a process before start-up installs one: a desktop without applications.
struct DesktopBackends {
    std::shared_ptr<AXBackend> accessibility;
    std::shared_ptr<Workspace> workspace;
};
const DesktopBackends &defaultDesktopBackends();
