#pragma once

#include "Orthova_for_Desktop/Assets/ColorResource.h"
#include "Orthova_for_Desktop/Assets/ImageResource.h"

#include <QWidget>

#include <optional>

namespace Orthova {

// An image of the asset catalogue drawn at the view's fixed size, with an opacity, rounded
// corners and, for a symbol, a tint in the current appearance.
class CatalogueImageView : public QWidget {
    Q_OBJECT
public:
    CatalogueImageView(ImageResource image, QSize size, QWidget *parent = nullptr);

    const ImageResource &image() const { return m_image; }
    void setOpacity(qreal opacity);
    void setCornerRadius(qreal radius);
    // Draws the image as a template filled with the colour.
    void setTint(const ColorResource &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageResource m_image;
    qreal m_opacity = 1;
    qreal m_cornerRadius = 0;
    std::optional<ColorResource> m_tint;
};

}  // namespace Orthova
