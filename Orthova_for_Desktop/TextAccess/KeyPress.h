#pragma once

#include <cstdint>

namespace Orthova {

// One press of a key: a key-down (carrying the flags) and a flagless key-up, each from a
// private-state source, posted through the process's KeyEventPoster. A press whose events
// cannot both be made is skipped. Main actor.
void pressKey(uint16_t keyCode, uint64_t keyDownFlags = 0);

}  // namespace Orthova
