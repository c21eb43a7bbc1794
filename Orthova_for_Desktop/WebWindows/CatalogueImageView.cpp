#include "Orthova_for_Desktop/WebWindows/CatalogueImageView.h"

#include "Orthova_for_Desktop/Assets/Assets.h"

#include <QPainter>
#include <QPainterPath>

namespace Orthova {

CatalogueImageView::CatalogueImageView(ImageResource image, QSize size, QWidget *parent)
    : QWidget(parent), m_image(std::move(image)) {
    setFixedSize(size);
}

void CatalogueImageView::setOpacity(qreal opacity) {
    m_opacity = opacity;
    update();
}

void CatalogueImageView::setCornerRadius(qreal radius) {
    m_cornerRadius = radius;
    update();
}

void CatalogueImageView::setTint(const ColorResource &color) {
    m_tint = color;
    update();
}

void CatalogueImageView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        painter.setClipPath(clip);
    }
    painter.drawPixmap(rect(),
                       m_tint ? Assets::templatePixmap(m_image, size(), devicePixelRatioF(), Assets::color(*m_tint))
                              : Assets::pixmap(m_image, size(), devicePixelRatioF()));
}

}  // namespace Orthova

#include "moc_CatalogueImageView.cpp"
