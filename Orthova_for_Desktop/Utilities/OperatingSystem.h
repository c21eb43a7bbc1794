#pragma once

#include <QString>

#include <optional>

namespace Orthova {

// Facts about the running operating system. The macOS checks gate capabilities this program
// has only on macOS, so they are false on every other system.
struct OperatingSystemFacts {
    bool isMacOS14OrLater = false;
    bool isMacOS13OrLater = false;
    // Gates the on-device language model.
    bool isMacOS26OrLater = false;
    // Whether per-user helper services can be installed: launch agents on macOS 13 or later,
    // per-user service units on every other system.
    bool supportsLaunchAgents = false;
    // The platform's human-readable version text, unchanged.
    QString osVersionString;

    // The facts of a system whose macOS major version is given (none: not macOS).
    static OperatingSystemFacts describe(std::optional<int> macOSMajorVersion, QString versionString);
};

// The running system's facts, computed on first use (safely from any thread) and kept.
const OperatingSystemFacts &operatingSystem();
bool isMacOS14OrLater();
bool isMacOS13OrLater();
bool isMacOS26OrLater();
const QString &osVersionString();

}  // namespace Orthova
