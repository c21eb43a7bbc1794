#include "Orthova_for_Desktop/UIKit/ExpandablePanel/impl/PanelGrowth.h"

#include <QVariantAnimation>

#include <algorithm>

namespace ExpandablePanel {

namespace {

qreal panelGrowthMix(qreal from, qreal to, qreal t) { return from + (to - from) * t; }

}  // namespace

PanelGrowth::PanelGrowth(const PanelShape &shape, QObject *parent)
    : QObject(parent), m_animation(new QVariantAnimation(this)), m_from(shape), m_to(shape), m_shape(shape) {
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { step(value.toDouble()); });
}

void PanelGrowth::jumpTo(const PanelShape &target) {
    m_animation->stop();
    m_from = m_to = target;
    step(1);
}

void PanelGrowth::animateTo(const PanelShape &target, const std::optional<PanelAnimation> &animation) {
    if (!animation) {
        jumpTo(target);
        return;
    }
    m_animation->stop();
    m_from = m_shape;
    m_to = target;
    m_animation->setEasingCurve(animation->curve);
    m_animation->setDuration(animation->durationMs);
    m_animation->start();
}

void PanelGrowth::step(qreal t) {
    // A spring overshoots a little: the size and radius follow it, the fill stops at full.
    m_shape = {QSizeF(panelGrowthMix(m_from.size.width(), m_to.size.width(), t),
                      panelGrowthMix(m_from.size.height(), m_to.size.height(), t)),
               panelGrowthMix(m_from.cornerRadius, m_to.cornerRadius, t),
               std::clamp(panelGrowthMix(m_from.fill, m_to.fill, t), 0.0, 1.0)};
    Q_EMIT changed();
}

}  // namespace ExpandablePanel

#include "moc_PanelGrowth.cpp"
