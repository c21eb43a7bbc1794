#pragma once

#include "Orthova_for_Desktop/AICursor/impl/MorphPillStyle.h"
#include "Orthova_for_Desktop/AICursor/impl/PillSizeKey.h"

#include <QWidget>

class QGraphicsOpacityEffect;
class QHBoxLayout;
class QSequentialAnimationGroup;

namespace Orthova {

// The AI cursor's pill: a row of buttons in a shape that grows out of a small dot while
// expanded, and shrinks back into it while not. Its widget origin is the pill's, padding
// included; it is a little larger than the pill so the growth bump and shadows fit.
class AICursorPillContainer : public QWidget {
    Q_OBJECT

public:
    explicit AICursorPillContainer(QWidget *parent = nullptr);

    // The row the buttons go in.
    QHBoxLayout &row() const { return *m_row; }
    bool isExpanded() const { return m_isExpanded; }
    // Runs the morph towards the pill (after a short delay) or back to the dot.
    void setExpanded(bool expanded);
    double progress() const { return m_progress; }
    // Jumps to a point of the morph (renders and tests), stopping a running one.
    void setProgress(double progress);
    const QSequentialAnimationGroup &morph() const { return *m_morph; }
    // Measures the row again; call after changing what it holds.
    void remeasure();

    // The row's size with its padding, as the shape grows to it.
    PillSizeKey contentSizeKey;
    // The pill with its outer padding: what the AI cursor view places.
    PillSizeKey pillSizeKey;

    static constexpr qreal rowHeight = 20;
    static constexpr qreal rowPadding = 2;
    static constexpr qreal outerPadding = 4;

    // Paints the shape at the progress into a pill whose top-left (padding included) is at 0.
    static void paintMorph(QPainter &painter, double progress, QSizeF contentSize, const MorphPillStyle &style);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void applyProgress();

    QWidget *m_content;
    QHBoxLayout *m_row;
    QGraphicsOpacityEffect *m_contentOpacity;
    bool m_isExpanded = false;
    double m_progress = 0;
    QSequentialAnimationGroup *m_morph;
};

}  // namespace Orthova
