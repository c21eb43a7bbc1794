#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QIcon>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Platform {

// Finds installed applications by identifier and reads what their files say about them.
// Every call looks afresh; nothing is remembered between calls. Safe to use from any
// thread, except icon(), which needs the GUI thread.
class ApplicationLocator : public SharedService<ApplicationLocator> {
public:
    virtual ~ApplicationLocator() = default;

    // The desktop's application entries (DesktopEntries): plain files with no back end to
    // choose, so nothing needs to be installed outside tests. It reads the aliases when it is
    // made, so the identities resource must be registered before the first shared().
    static std::shared_ptr<ApplicationLocator> makeStandIn();

    // The file that describes the installed application; nothing when it is not installed.
    virtual std::optional<QString> applicationPath(const QString &identifier) const = 0;
    // Which of the identifiers are installed, reading the folders once for the whole list.
    virtual QSet<QString> installedAmong(const QStringList &identifiers) const = 0;
    // The application's own name from its file, the same in every language; nothing when the
    // file cannot be read or names none.
    virtual std::optional<QString> bundleName(const QString &applicationPath) const = 0;
    // The icon the file names; a generic application icon when it names none or the named
    // one cannot be found.
    virtual QIcon icon(const QString &applicationPath) const = 0;
};

}  // namespace Platform
