#pragma once

#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelMotion.h"

#include <QObject>
#include <QSizeF>

#include <optional>

class QVariantAnimation;

namespace ExpandablePanel {

// A panel's shape: its size, corner radius and how much of its fill and shadow shows (0 to 1).
struct PanelShape {
    QSizeF size;
    qreal cornerRadius = 0;
    qreal fill = 0;
};

// Moves a panel's shape to a target, along an animation or at once, and tells of each step.
class PanelGrowth : public QObject {
    Q_OBJECT
public:
    explicit PanelGrowth(const PanelShape &shape, QObject *parent = nullptr);

    const PanelShape &shape() const { return m_shape; }
    void jumpTo(const PanelShape &target);
    // From the current shape; without an animation, at once.
    void animateTo(const PanelShape &target, const std::optional<PanelAnimation> &animation);
    // The running (or last) animation, for sampling with setCurrentTime.
    QVariantAnimation &animation() const { return *m_animation; }

Q_SIGNALS:
    void changed();

private:
    void step(qreal t);

    QVariantAnimation *m_animation;
    PanelShape m_from;
    PanelShape m_to;
    PanelShape m_shape;
};

}  // namespace ExpandablePanel
