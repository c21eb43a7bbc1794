#pragma once

#include "Platform/Tasks/TaskClock.h"

#include <QWidget>

#include <chrono>

namespace Orthova {

// The kit's spinner: an arc that turns once per animation duration.
class CircularProgressView : public QWidget {
    Q_OBJECT
public:
    using Seconds = std::chrono::duration<double>;

    // The arc runs clockwise from 3 o'clock between the two fractions of the circle.
    CircularProgressView(double indicatorStart, double indicatorEnd, double rotationDegree, Seconds animationDuration,
                         QWidget *parent = nullptr);
    ~CircularProgressView() override;

    // The rotation `elapsed` after the view was shown: the initial one until one duration has
    // passed, then 360 * ((elapsed - duration) mod duration) / duration.
    static double rotationAfter(Seconds elapsed, Seconds duration, double initialDegree);
    // The rotation now (TaskClock), or the initial one while hidden.
    double rotationDegree() const;

    static constexpr int side = 16;
    static constexpr qreal lineWidth = 4;

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void scheduleFrame();

    double m_start;
    double m_end;
    double m_initialDegree;
    Seconds m_duration;
    std::optional<std::chrono::steady_clock::time_point> m_shownAt;
    std::optional<Platform::TimerId> m_frame;
};

}  // namespace Orthova
