#pragma once

#include "Orthova_for_Desktop/Onboarding/ConfettiSimulation.h"
#include "Orthova_for_Desktop/Onboarding/ConfettiSprites.h"

#include <QRect>
#include <QWidget>

#include <vector>

namespace Orthova {

// One screen's confetti: an input-transparent window above everything with the two particle
// layers, the smaller half-transparent one behind. Stepped by the frame clock while it lives.
class ConfettiWindow final : public QWidget {
public:
    explicit ConfettiWindow(const QRect &screenGeometry);

    // Steps both layers and paints them.
    void advance(double seconds);
    // Paints the particles as they are now.
    void paintParticles(QPainter &painter);

    const std::vector<ConfettiSimulation> &layers() const { return m_layers; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<ConfettiSimulation> m_layers;
    // Per layer, per type.
    std::vector<std::vector<ConfettiSprites>> m_sprites;
};

}  // namespace Orthova
