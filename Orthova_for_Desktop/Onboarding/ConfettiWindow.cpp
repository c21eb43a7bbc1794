#include "Orthova_for_Desktop/Onboarding/ConfettiWindow.h"

#include "Orthova_for_Desktop/Onboarding/ConfettiType.h"
#include "Orthova_for_Desktop/Onboarding/impl/ClickThroughWindow.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Overlay/OverlayWindow.h"

#include <QPainter>

namespace Orthova {

namespace {
// The emoji drawn into a 100 x 100 image with the colour emoji font.
QPixmap confettiImage(const QString &symbol) {
    QPixmap image(int(ConfettiSimulation::imageSide), int(ConfettiSimulation::imageSide));
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QFont font = Font::withColorEmoji(Font::regular16());
    font.setPixelSize(72);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, symbol);
    return image;
}
}  // namespace

ConfettiWindow::ConfettiWindow(const QRect &screenGeometry) {
    setWindowTitle(QStringLiteral("Confetti Overlay"));
    Platform::makeOverlayWindow(*this);
    letClicksThrough(*this);
    setGeometry(screenGeometry);
    m_layers.emplace_back(QSizeF(screenGeometry.size()), ConfettiSimulation::Layer{});
    m_layers.emplace_back(QSizeF(screenGeometry.size()), ConfettiSimulation::Layer{0.5, 0.5, 0.95});
    // Each layer's images at the size it draws them: scaling while painting costs most of a frame.
    for (const ConfettiSimulation &layer : m_layers) {
        const int side = qRound(ConfettiSimulation::imageSide * layer.layer().scale);
        std::vector<QPixmap> images;
        for (const ConfettiType &type : ConfettiType::all())
            images.push_back(
                confettiImage(type.symbol).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_images.push_back(std::move(images));
    }
}

void ConfettiWindow::advance(double seconds) {
    for (ConfettiSimulation &layer : m_layers)
        layer.step(seconds);
    update();
}

void ConfettiWindow::paintParticles(QPainter &painter) {
    const QTransform base = painter.transform();
    // The background layer first, so the foreground one falls in front of it.
    for (std::size_t index = m_layers.size(); index-- > 0;) {
        const ConfettiSimulation &layer = m_layers[index];
        painter.setOpacity(layer.layer().opacity);
        for (const ConfettiSimulation::Particle &particle : layer.particles()) {
            const QPixmap &image = m_images[index][std::size_t(particle.type)];
            QTransform placed = base;
            placed.translate(particle.position.x(), particle.position.y());
            placed.rotateRadians(particle.angle);
            painter.setTransform(placed);
            painter.drawPixmap(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
        }
    }
    painter.setTransform(base);
    painter.setOpacity(1);
}

void ConfettiWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintParticles(painter);
}

}  // namespace Orthova
