#include "Orthova_for_Desktop/Onboarding/ConfettiWindow.h"

#include "Orthova_for_Desktop/Onboarding/ClickThroughWindow.h"
#include "Orthova_for_Desktop/Onboarding/ConfettiType.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Overlay/OverlayWindow.h"

#include <QPainter>

#include <cmath>
#include <numbers>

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
    for (const ConfettiType &type : ConfettiType::all())
        m_images.push_back(confettiImage(type.symbol));
}

void ConfettiWindow::advance(double seconds) {
    for (ConfettiSimulation &layer : m_layers)
        layer.step(seconds);
    update();
}

void ConfettiWindow::paintParticles(QPainter &painter) {
    // The background layer first, so the foreground one falls in front of it.
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend(); ++layer) {
        painter.setOpacity(layer->layer().opacity);
        const double side = ConfettiSimulation::imageSide * layer->layer().scale;
        for (const ConfettiSimulation::Particle &particle : layer->particles()) {
            painter.save();
            painter.translate(particle.position);
            painter.rotate(particle.angle * 180 / std::numbers::pi);
            painter.drawPixmap(QRectF(-side / 2, -side / 2, side, side), m_images[std::size_t(particle.type)],
                               QRectF(m_images[std::size_t(particle.type)].rect()));
            painter.restore();
        }
    }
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
