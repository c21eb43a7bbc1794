#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Orthova {

// Where the system facts come from; tests give their own.
struct SystemInfoSource {
    // A file's contents; nothing when it cannot be read.
    std::function<std::optional<QByteArray>(const QString &path)> readFile;
    // uname(): the release and the machine.
    std::function<QString()> kernelRelease;
    std::function<QString()> machine;
    std::function<QString()> appVersion;

    // The running system: /etc/os-release, then /usr/lib/os-release; /etc/machine-id; uname();
    // the bundle's version.
    static SystemInfoSource running();
};

// The facts about the computer and the program that analytics reports. Each is computed on
// first use and kept; any thread. (The macOS marketing-name table has no use here: the name is
// the distribution's own.)
class SystemInfoHelper : public Platform::SharedService<SystemInfoHelper> {
public:
    // The running system's facts: the program installs none; tests install fixed ones.
    static std::shared_ptr<SystemInfoHelper> makeStandIn();
    explicit SystemInfoHelper(SystemInfoSource source);

    // /etc/machine-id, without its line end; empty when unreadable.
    QString systemGUID() const;
    // uname's machine ("x86_64").
    QString osArchitecture() const;
    // VERSION_ID of os-release, else the kernel release.
    QString osVersion() const;
    // PRETTY_NAME of os-release, else NAME, else "Linux".
    QString osName() const;
    // The bundle's short version ("UNKNOWN" when it has none).
    QString appVersion() const;

    // The assignments of an os-release file, values unquoted as the shell would.
    static QHash<QString, QString> parseOSRelease(const QByteArray &text);

private:
    struct Fact {
        std::once_flag once;
        QString value;
    };
    const QString &fact(Fact &fact, const std::function<QString()> &compute) const;
    const QHash<QString, QString> &osRelease() const;

    SystemInfoSource m_source;
    mutable Fact m_guid, m_architecture, m_version, m_name, m_appVersion;
    mutable std::once_flag m_osReleaseOnce;
    mutable QHash<QString, QString> m_osRelease;
};

}  // namespace Orthova
