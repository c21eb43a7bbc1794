#pragma once

#include <QString>

namespace Orthova {

// A colour of the asset catalogue: its name and the resource root that holds colors.json.
// Drawn with Assets::color.
struct ColorResource {
    QString name;
    QString bundle;

    bool operator==(const ColorResource &) const = default;
};

}  // namespace Orthova
