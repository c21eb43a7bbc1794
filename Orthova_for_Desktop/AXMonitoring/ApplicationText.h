#pragma once

#include "Platform/Workspace/RunningApplication.h"

namespace Orthova {

// Whether the application shows its text to this program: its accessibility element answers.
// One that runs but never joined the accessibility bus answers with no value (a Qt 5 program that
// missed the bus's address as it started, one without an accessibility bridge). True for an
// application without a process, and for this program.
bool showsItsText(const Platform::RunningApplication &app);

}  // namespace Orthova
