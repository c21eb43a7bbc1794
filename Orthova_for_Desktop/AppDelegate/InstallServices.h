#pragma once

namespace Orthova {

// The program's composition root: puts the real objects, and the desktop back ends chosen by
// configuration, in their slots. main() calls it once, before anything asks for them.
void installServices();

}  // namespace Orthova
