#include "Orthova_for_Desktop/Accessibility/WordAddIn.h"

namespace Orthova {

// WIRE-WORDHELPER: answer with WordHelper::isAddInActive(focusElement) once WordHelper is in
// this library; until then no add-in is ever found open.
bool isWordAddInActive(const std::optional<Platform::AXUIElement> &) { return false; }

}  // namespace Orthova
