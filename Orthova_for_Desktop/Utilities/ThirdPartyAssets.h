#pragma once

// Makes the bundled typefaces and flags (":/fonts/...", ":/flags/...") readable. Idempotent,
// any thread.
void loadThirdPartyAssets();
