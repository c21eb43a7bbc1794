#pragma once

#include "Platform/Services/ServiceSlot.h"

#include <QPoint>
#include <QString>

#include <sys/types.h>

#include <memory>
#include <optional>

namespace Platform {

// Where an application's toplevel window lies on the desktop: its top-left corner in the
// display's root pixels, as accessibilityRect takes them. Toolkits that give positions only
// relative to their window are placed with it. Main thread.
class WindowOriginSource : public SharedService<WindowOriginSource> {
public:
    virtual ~WindowOriginSource() = default;

    // A desktop whose windows it cannot see, until the composition root installs a source.
    static std::shared_ptr<WindowOriginSource> makeStandIn();

    // The origin of the process's toplevel titled `toplevel`; of its topmost one when the title
    // is empty or no window has it. Nothing when no window of the process is known.
    virtual std::optional<QPoint> windowOrigin(pid_t pid, const QString &toplevel) = 0;
};

}  // namespace Platform
