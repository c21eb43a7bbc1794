#pragma once

namespace Orthova {

// True while one of the shell's modal alerts (or the minimum-version alert) runs its loop, so
// that a request for another one is turned away. Main thread only.
extern bool isShowingModalAlert;

}  // namespace Orthova
