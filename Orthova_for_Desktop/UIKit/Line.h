#pragma once

#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QWidget>

namespace Orthova {

// A single line along the top (horizontal) or the left (vertical) edge of a frame.
struct Line {
    enum class Direction {
        vertical,
        horizontal
    };
    Direction direction;

    // One segment from (0, 0) to (width, 0) or (0, height).
    QPainterPath path(const QRectF &rect) const;
};

// Strokes a Line over its whole frame with the caller's pen (dashes included).
class LineView : public QWidget {
    Q_OBJECT
public:
    LineView(Line::Direction direction, QPen pen, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Line m_line;
    QPen m_pen;
};

}  // namespace Orthova
