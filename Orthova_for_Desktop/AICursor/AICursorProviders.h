#pragma once

#include "Orthova_for_Desktop/AICursor/impl/AICursorCore.h"

namespace Orthova {

// The four offers in priority order: grammar check, humanizer, use AI on a paste, use AI.
// The selection offers share one active-selection anchor, the paste offers one pasted-text
// anchor.
AICursorCore::Providers makeAICursorProviders(AICursorCore &cursor);

}  // namespace Orthova
