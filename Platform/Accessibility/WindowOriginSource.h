#pragma once

#include "Platform/Accessibility/WindowOriginRule.h"
#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QString>

#include <sys/types.h>

#include <memory>
#include <optional>

namespace Platform {

// Where an application's toplevel windows lie on the desktop, in global logical pixels, as the
// window system or the compositor knows them; the origin rule turns that into where a
// toolkit's window coordinates start. Main thread.
class WindowOriginSource : public SharedService<WindowOriginSource> {
public:
    virtual ~WindowOriginSource() = default;

    // A desktop whose windows it cannot see, until the composition root installs a source.
    static std::shared_ptr<WindowOriginSource> makeStandIn();

    // The process's toplevel titled `title`; its topmost one when the title is empty or no
    // window has it. Nothing when no window of the process is known.
    virtual std::optional<ToplevelGeometry> toplevelGeometry(pid_t pid, const QString &title) = 0;

    // Where the accessible toplevel's window coordinates start: its geometry through the rule
    // of its toolkit. Nothing when no window of the process is known.
    std::optional<QPointF> windowOrigin(pid_t pid, const AccessibleToplevel &toplevel);

    // Whether the session's windows can be placed: false while the compositor's provider
    // cannot tell where they lie (it refused what the program needs, or it restarts).
    Published<bool> placesWindows{true};
};

}  // namespace Platform
