#pragma once

#include <QImage>
#include <QPoint>

#include <optional>
#include <vector>

namespace Orthova {

// One confetti image turned to each of a fixed set of angles, made on first use with the
// layer's opacity in it, and cut to what it covers: a particle is then a plain copy at a whole
// pixel, a fraction of the cost of a rotated draw. Steps of 360/64 degrees do not show on a
// tumbling particle. Holds at most `angleSteps` images.
class ConfettiSprites {
public:
    static constexpr int angleSteps = 64;
    struct Sprite {
        QImage image;
        // Of the image's top-left corner from the particle's centre.
        QPoint offset;
    };

    ConfettiSprites(const QImage &image, double opacity);

    // The image turned by the step nearest to angle, in radians, as QPainter turns.
    const Sprite &at(double angle);

private:
    Sprite turned(double angle) const;

    QImage m_image;
    double m_opacity;
    QRect m_covered;
    std::vector<std::optional<Sprite>> m_sprites;
};

}  // namespace Orthova
