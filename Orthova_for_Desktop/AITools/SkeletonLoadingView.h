#pragma once

#include "Platform/Tasks/TaskClock.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <chrono>
#include <optional>

namespace Orthova {

// Placeholder bars while a result loads, with a soft light sweeping across them in one
// direction, again and again, while the view is on screen. The sweep's position is a pure
// function of the time since the view was shown, on the task clock.
class SkeletonLoadingView : public QWidget {
    Q_OBJECT

public:
    struct Style {
        // At least 1.
        int elements = 5;
        qreal elementHeight = 6;
        qreal cornerRadius = 4;
        bool shortLastElement = true;
        bool animateHorizontally = false;
    };

    static constexpr qreal spacing = 10;
    static constexpr QMarginsF padding{8, 12, 8, 12};
    static constexpr qreal shortLastElementWidth = 100;
    static constexpr std::chrono::milliseconds sweepDuration{3000};
    static constexpr std::chrono::milliseconds frameInterval{16};

    // The default style.
    explicit SkeletonLoadingView(QWidget *parent = nullptr);
    explicit SkeletonLoadingView(Style style, QWidget *parent = nullptr);
    ~SkeletonLoadingView() override;

    const Style &style() const { return m_style; }

    // The bars inside a view of this size.
    static QList<QRectF> barRects(const Style &style, QSizeF size);
    // The sweep's offset along its axis, from -extent (start) towards +extent, eased in, at a
    // phase in [0, 1).
    static qreal gradientOffset(qreal phase, qreal extent);
    // Where the sweep is: 0 before the view is shown, else the fraction of the current sweep.
    qreal phase() const;
    bool isAnimating() const { return m_shownAt.has_value(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void scheduleFrame();
    void stopFrames();

    Style m_style;
    std::optional<std::chrono::steady_clock::time_point> m_shownAt;
    std::optional<Platform::TimerId> m_frame;
};

}  // namespace Orthova
