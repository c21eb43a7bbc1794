#pragma once

namespace Orthova {

// Makes the bundled typefaces and flags (":/fonts/...", ":/flags/...") readable. Idempotent,
// any thread.
void loadThirdPartyAssets();

}  // namespace Orthova
