#pragma once

#include <QPointF>
#include <QSizeF>

#include <random>
#include <vector>

namespace Orthova {

// The particles of one confetti layer over a screen, in the screen's top-left coordinates:
// born at the top middle for the first second, swaying in two waves, held near the emitter by
// an attractor that loosens, then falling ever faster; each lives ten seconds.
class ConfettiSimulation {
public:
    struct Particle {
        int type;  // index into ConfettiType::all()
        QPointF position;
        QPointF velocity;
        double angle;
        double spin;
        double age = 0;
    };
    struct Layer {
        double scale = 1;
        double opacity = 1;
        double speed = 1;
    };
    static constexpr double birthRate = 100;  // per type and second, times the ramp
    static constexpr double lifetime = 10;
    static constexpr double imageSide = 100;

    ConfettiSimulation(QSizeF screen, Layer layer, unsigned seed = std::random_device{}());

    // 100 points below the middle of the top edge.
    QPointF emitterPosition() const { return m_emitter; }
    // The birth-rate ramp: from 1 to 0 over the first second, then 0.
    static double birthRamp(double time);
    // The downward acceleration at time: 0, 100, 2000, 4000 at 0.3, 0.6, 3 and 6 s, then 0.
    static double fallAcceleration(double time);
    // The attractor's pull: 80 easing out to 5 in the first 1.2 s, then 5.
    static double attractorStiffness(double time);

    // Moves the layer's time on by seconds of the screen's clock.
    void step(double seconds);

    const std::vector<Particle> &particles() const { return m_particles; }
    const Layer &layer() const { return m_layer; }
    double time() const { return m_time; }

private:
    QPointF m_emitter;
    Layer m_layer;
    std::mt19937 m_random;
    std::vector<Particle> m_particles;
    double m_time = 0;
    double m_birthDebt = 0;
};

}  // namespace Orthova
