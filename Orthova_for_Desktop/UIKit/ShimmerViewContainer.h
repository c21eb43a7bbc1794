#pragma once

#include "Platform/Tasks/TaskClock.h"

#include <QGraphicsEffect>

#include <chrono>
#include <functional>
#include <optional>

namespace Orthova {

// The opacity factor of the pixel at position, given the content's bounding rectangle, the
// phase (0 up to 1, once per cycle), the band width and the opacity outside the band.
using ShimmerEffect = std::function<float(QPointF position, QRectF bounds, float phase, float width, float minOpacity)>;

// Marks loading content: a bright band that sweeps across it, in step with the clock, so every
// shimmer of one duration runs together.
class ShimmerViewContainer : public QGraphicsEffect {
    Q_OBJECT
public:
    using Seconds = std::chrono::duration<double>;

    // Installs itself as content's graphics effect.
    ShimmerViewContainer(QWidget *content, ShimmerEffect effect, Seconds duration, qreal width, qreal minOpacity);
    ~ShimmerViewContainer() override;

    // Opacity 1 within a soft-edged band `width` wide that crosses bounds from left to right
    // once per cycle; minOpacity elsewhere.
    static float shimmer(QPointF position, QRectF bounds, float phase, float width, float minOpacity);
    // (seconds since 2001-01-01T00:00:00Z mod duration) / duration.
    static double phaseAt(std::chrono::system_clock::time_point wallTime, Seconds duration);
    double phase() const;

    // The source drawn through the effect at phase, into a premultiplied image.
    QImage shimmered(const QImage &source, double phase) const;

protected:
    void draw(QPainter *painter) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleFrame();
    void stopFrames();

    QWidget *m_content;
    ShimmerEffect m_effect;
    Seconds m_duration;
    float m_width;
    float m_minOpacity;
    std::optional<Platform::TimerId> m_frame;
};

}  // namespace Orthova
