#include "Platform/Accessibility/AtSpi/AtSpiRef.h"

#include <glib-object.h>

namespace Platform {

void retainAtSpiObject(void *object) { g_object_ref(object); }

void releaseAtSpiObject(void *object) { g_object_unref(object); }

}  // namespace Platform
