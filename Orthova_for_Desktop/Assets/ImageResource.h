#pragma once

#include <QHashFunctions>
#include <QString>

#include <functional>

namespace Orthova {

// An image of the asset catalogue: its name and the resource root that holds it. Models keep
// it as a plain value; it becomes pixels only when a view draws it (Assets::pixmap).
struct ImageResource {
    QString name;
    QString bundle;

    bool operator==(const ImageResource &) const = default;
};

// The name first, then the bundle.
inline size_t qHash(const ImageResource &resource, size_t seed = 0) {
    return qHashMulti(seed, resource.name, resource.bundle);
}

}  // namespace Orthova

template <>
struct std::hash<Orthova::ImageResource> {
    size_t operator()(const Orthova::ImageResource &resource) const noexcept { return qHash(resource); }
};
