#include "Orthova_for_Desktop/Onboarding/ConfettiSimulation.h"

#include "Orthova_for_Desktop/Onboarding/ConfettiType.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orthova {

namespace {
constexpr double confettiPi = std::numbers::pi;

// Linear between keyframes (time, value); nothing outside them.
double confettiKeyframes(double time, const std::vector<std::pair<double, double>> &frames) {
    if (time < frames.front().first || time > frames.back().first)
        return 0;
    for (std::size_t index = 1; index < frames.size(); ++index)
        if (time <= frames[index].first) {
            const auto &[t0, v0] = frames[index - 1];
            const auto &[t1, v1] = frames[index];
            return v0 + (v1 - v0) * (time - t0) / (t1 - t0);
        }
    return frames.back().second;
}
}  // namespace

ConfettiSimulation::ConfettiSimulation(QSizeF screen, Layer layer, unsigned seed)
    : m_emitter(screen.width() / 2, 100), m_layer(layer), m_random(seed) {}

double ConfettiSimulation::birthRamp(double time) { return time < 0 || time >= 1 ? 0 : 1 - time; }

double ConfettiSimulation::fallAcceleration(double time) {
    // Key times 0.05, 0.1, 0.5 and 1 of six seconds.
    if (time < 0.3)
        return 0;
    return confettiKeyframes(time, {{0.3, 0}, {0.6, 100}, {3, 2000}, {6, 4000}});
}

double ConfettiSimulation::attractorStiffness(double time) {
    if (time >= 1.2)
        return 5;
    // Ease-out from 80 to 5.
    const double progress = std::clamp(time / 1.2, 0.0, 1.0);
    return 80 + (5 - 80) * (1 - (1 - progress) * (1 - progress));
}

void ConfettiSimulation::step(double seconds) {
    const double dt = seconds * m_layer.speed;
    // The layer's rate ramps down over its first second; its cells start a tenth of a second in.
    if (m_time >= 0.1)
        m_birthDebt += birthRate * birthRamp(m_time) * dt * double(ConfettiType::all().size());
    std::uniform_real_distribution<double> unit(0, 1);
    while (m_birthDebt >= 1) {
        m_birthDebt -= 1;
        // Anywhere in the 100-point sphere around the emitter, turned any way, spinning 4 ± 8.
        const double direction = unit(m_random) * 2 * confettiPi;
        const double distance = 50 * std::sqrt(unit(m_random));
        m_particles.push_back(
            {int(unit(m_random) * double(ConfettiType::all().size())) % int(ConfettiType::all().size()),
             m_emitter + QPointF(std::cos(direction), std::sin(direction)) * distance, QPointF(0, 0),
             unit(m_random) * confettiPi - confettiPi / 2, 4 + (unit(m_random) * 2 - 1) * 8});
    }
    const QPointF attractor = m_emitter - QPointF(0, 20);
    const double stiffness = attractorStiffness(m_time);
    const double fall = fallAcceleration(m_time);
    // A slow side wave and a quick up-and-down one.
    const double sideWave = 100 * std::sin(2 * confettiPi * 0.5 * m_time);
    const double upWave = -500 * std::sin(2 * confettiPi * 3 * m_time);
    for (Particle &particle : m_particles) {
        QPointF acceleration(sideWave, upWave + fall);
        const QPointF towards = attractor - particle.position;
        if (std::hypot(towards.x(), towards.y()) < 300)
            acceleration += towards * stiffness;
        particle.velocity += acceleration * dt;
        particle.position += particle.velocity * dt;
        particle.angle += particle.spin * dt;
        particle.age += dt;
    }
    std::erase_if(m_particles, [](const Particle &particle) { return particle.age >= lifetime; });
    m_time += dt;
}

}  // namespace Orthova
