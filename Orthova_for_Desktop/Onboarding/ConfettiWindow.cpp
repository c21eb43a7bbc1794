#include "Orthova_for_Desktop/Onboarding/ConfettiWindow.h"

#include "Orthova_for_Desktop/Onboarding/ConfettiType.h"
#include "Orthova_for_Desktop/Onboarding/impl/ClickThroughWindow.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/OverlayWindows/OverlayWindow.h"

#include <QPainter>

namespace Orthova {

namespace {
// The emoji drawn into a 100 x 100 image with the colour emoji font.
QImage confettiImage(const QString &symbol) {
    QImage image(int(ConfettiSimulation::imageSide), int(ConfettiSimulation::imageSide),
                 QImage::Format_ARGB32_Premultiplied);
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
    // Each layer's images at the size and opacity it draws them: scaling, turning and fading
    // while painting would cost most of a frame.
    for (const ConfettiSimulation &layer : m_layers) {
        const int side = qRound(ConfettiSimulation::imageSide * layer.layer().scale);
        std::vector<ConfettiSprites> sprites;
        for (const ConfettiType &type : ConfettiType::all())
            sprites.emplace_back(
                confettiImage(type.symbol).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                layer.layer().opacity);
        m_sprites.push_back(std::move(sprites));
    }
}

void ConfettiWindow::advance(double seconds) {
    for (ConfettiSimulation &layer : m_layers)
        layer.step(seconds);
    update();
}

void ConfettiWindow::paintParticles(QPainter &painter) {
    const QRect visible = rect();
    // The background layer first, so the foreground one falls in front of it.
    for (std::size_t index = m_layers.size(); index-- > 0;)
        for (const ConfettiSimulation::Particle &particle : m_layers[index].particles()) {
            const ConfettiSprites::Sprite &sprite = m_sprites[index][std::size_t(particle.type)].at(particle.angle);
            const QPoint topLeft = particle.position.toPoint() + sprite.offset;
            // Those gone below the screen are still falling: no need to turn their images.
            if (QRect(topLeft, sprite.image.size()).intersects(visible))
                painter.drawImage(topLeft, sprite.image);
        }
}

void ConfettiWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintParticles(painter);
}

}  // namespace Orthova
