#pragma once

// What the AT-SPI back end's sources share: libatspi itself, the thrown form of a failed
// request, and owners for the GLib values libatspi hands out.
#include "Platform/Accessibility/AXError.h"

#include <atspi/atspi.h>

#include <QString>

#include <memory>

namespace Platform {

// A request that failed, on its way out to the AXBackend call that made it.
struct AtSpiFailure {
    AXError error;
};

struct GFreeDeleter {
    void operator()(void *pointer) const { g_free(pointer); }
};
struct GObjectDeleter {
    void operator()(void *object) const {
        if (object)
            g_object_unref(object);
    }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;
template <typename T>
using GOwned = std::unique_ptr<T, GObjectDeleter>;

inline QString takeText(gchar *text) {
    const GText owned(text);
    return QString::fromUtf8(owned.get());
}

// The roles of the design's accessibility interface that an application root answers.
inline constexpr const char *applicationRootPath = "/org/a11y/atspi/accessible/root";

}  // namespace Platform
