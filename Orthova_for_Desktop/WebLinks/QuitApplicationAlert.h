#pragma once

#include "Orthova_for_Desktop/Seams/TrackerEvent.h"

namespace Orthova {

// Asks whether to quit, offering the feedback survey. Keep running (also Escape and the close
// control) and the survey leave the program running; quit puts it in the tray, gives the
// analytics up to 2 s and ends it. Main thread; returns once answered.
void showQuitApplicationAlert(TrackerContext source);

}  // namespace Orthova
