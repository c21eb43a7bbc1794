#pragma once

#include "Orthova_for_Desktop/Assets/ColorResource.h"
#include "Orthova_for_Desktop/Assets/ImageResource.h"

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

// Drawing the asset catalogue. Views call these on every paint, on the main thread. A name the
// catalogue lacks draws a visible placeholder (magenta) and logs one error per name, however
// often it is drawn.
namespace Orthova::Assets {

// The named colour for the current appearance.
QColor color(const QString &name);
QColor color(const ColorResource &symbol);

// Whether the catalogue holds the image; ask before drawing where a missing image must not
// show the placeholder.
bool contains(const ImageResource &resource);

// The image drawn at size (logical pixels) for the device pixel ratio.
QPixmap pixmap(const ImageResource &resource, QSize size, qreal devicePixelRatio);
// The image as a template: its alpha filled with tint.
QPixmap templatePixmap(const ImageResource &resource, QSize size, qreal devicePixelRatio, const QColor &tint);

// The colour that stands for a missing one.
QColor placeholderColor();

}  // namespace Orthova::Assets
