#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QString>

#include <functional>
#include <memory>

namespace Orthova {

// The resource root that holds the asset catalogue (":/assets"): colors.json and images/.
// Looked up once per process through ResourceBundleLookup::shared(), on the first read of any
// symbol, from any thread; later reads take no lock.
const QString &resourceBundle();

// How the bundle is found. Tests install their own before the first read (they count the
// lookups).
class ResourceBundleLookup : public Platform::SharedService<ResourceBundleLookup> {
public:
    using Lookup = std::function<QString()>;

    // Registers the built-in catalogue and answers ":/assets".
    static std::shared_ptr<ResourceBundleLookup> makeStandIn();

    explicit ResourceBundleLookup(Lookup lookup) : m_lookup(std::move(lookup)) {}

    QString find() const { return m_lookup(); }

private:
    Lookup m_lookup;
};

}  // namespace Orthova
