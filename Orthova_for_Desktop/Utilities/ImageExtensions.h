#pragma once

#include <QImage>

namespace Orthova {

// The image drawn whole into a square whose side is its smaller dimension (at least 1 pixel),
// clipped to the inscribed circle; transparent outside. Keeps the device pixel ratio.
QImage circular(const QImage &image);

}  // namespace Orthova
