#include "Orthova_for_Desktop/Utilities/WidgetAnimator.h"

#include <QWidget>

namespace Orthova {

WidgetAnimator::WidgetAnimator(QWidget *widget) : QObject(widget) {}

WidgetAnimator &WidgetAnimator::of(QWidget *widget) {
    if (auto *existing = widget->findChild<WidgetAnimator *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new WidgetAnimator(widget);
}

QVariantAnimation *WidgetAnimator::animation(const QString &key) const { return m_animations.value(key); }

void WidgetAnimator::add(const QString &key, QVariantAnimation *animation) {
    remove(key);
    animation->setParent(this);
    m_animations.insert(key, animation);
    connect(animation, &QAbstractAnimation::finished, this, [this, key, animation] {
        if (m_animations.value(key) == animation)
            remove(key);
    });
    animation->start();
}

void WidgetAnimator::remove(const QString &key) {
    const QPointer<QVariantAnimation> animation = m_animations.take(key);
    if (!animation)
        return;
    animation->stop();
    Q_EMIT ended(animation);
    // It may be the sender of the signal that got us here.
    animation->deleteLater();
}

}  // namespace Orthova

#include "moc_WidgetAnimator.cpp"
