#pragma once

#include "Platform/Updates/UpdateClient.h"

#include <memory>

namespace Orthova {

// The update client's view of the running copy: the feed from configuration ("update_feed_url",
// LocalBackend's "updates/feed.json" by default), the key and version built into it, the folder
// it runs from, and $XDG_CACHE_HOME/Orthova/Updates for downloads.
Platform::UpdateClientEnvironment desktopUpdateEnvironment();

// Whether the copy unpacked in folder is the item's program: its Info.json must hold our
// identifier and the item's version and build.
Platform::Result<void> stagedBundleCheck(const QString &folder, const Platform::UpdateItem &item);

// The running copy's update client; nothing, after one log line, when it was built without a key.
std::unique_ptr<Platform::UpdateClient> makeDesktopUpdateClient(Platform::UpdateClientDelegate &delegate);

}  // namespace Orthova
