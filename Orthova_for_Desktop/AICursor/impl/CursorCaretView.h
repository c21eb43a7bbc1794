#pragma once

#include <QWidget>

namespace Orthova {

// The AI cursor's caret: a thin line over the end of the anchor, as tall as its line.
class CursorCaretView : public QWidget {
public:
    explicit CursorCaretView(QWidget *parent = nullptr);
    qreal lineHeight() const { return m_lineHeight; }
    // Places the line at x over the vertical span.
    void place(qreal x, qreal top, qreal lineHeight);

    static constexpr qreal strokeWidth = 1;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_lineHeight = 0;
};

}  // namespace Orthova
