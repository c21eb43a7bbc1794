#pragma once

#include <QString>

#include <functional>

namespace Orthova {

// The resource root that holds the asset catalogue (":/assets"): colors.json and images/.
// Looked up once per process, on the first read of any symbol, from any thread; later reads
// take no lock.
const QString &resourceBundle();

// Replaces how the bundle is found; only before the first read (tests count the lookups).
void setResourceBundleLookup(std::function<QString()> lookup);

}  // namespace Orthova
