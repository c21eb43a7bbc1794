#include "Platform/Accessibility/Wayland/CompositorWindowList.h"

#include "moc_CompositorWindowList.cpp"
