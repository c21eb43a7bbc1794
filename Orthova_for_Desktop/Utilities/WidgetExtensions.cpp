#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"

#include "Orthova_for_Desktop/Utilities/RotationEffect.h"
#include "Orthova_for_Desktop/Utilities/WidgetAnimator.h"

#include <QEasingCurve>
#include <QScreen>
#include <QWidget>

#include <chrono>
#include <memory>

namespace Orthova {

using namespace std::chrono_literals;
namespace {

const QString rotationKey = QStringLiteral("rotation");
const QString fadeInKey = QStringLiteral("fadeIn");

QVariantAnimation *animation(qreal from, qreal to, std::chrono::milliseconds duration, const QEasingCurve &easing,
                             int loopCount) {
    auto *animation = new QVariantAnimation;
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(int(duration.count()));
    animation->setEasingCurve(easing);
    animation->setLoopCount(loopCount);
    return animation;
}

// Drives the effect's angle or opacity while animation runs, and puts it back when it ends.
void drive(WidgetAnimator &animator, QVariantAnimation *animation, RotationEffect *effect,
           void (RotationEffect::*set)(qreal), qreal rest) {
    QObject::connect(animation, &QVariantAnimation::valueChanged, effect,
                     [effect, set](const QVariant &value) { (effect->*set)(value.toReal()); });
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&animator, &WidgetAnimator::ended, effect,
                                   [animation, effect, set, rest, connection](QVariantAnimation *ended) {
                                       if (ended != animation)
                                           return;
                                       QObject::disconnect(*connection);
                                       (effect->*set)(rest);
                                   });
}

}  // namespace

void registerAsAccessibilityChildOfApp(QWidget *) {}

const QEasingCurve &easeInCurve() {
    static const QEasingCurve curve = [] {
        QEasingCurve bezier(QEasingCurve::BezierSpline);
        bezier.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
        return bezier;
    }();
    return curve;
}

void startRotationAnimation(QWidget *widget) {
    WidgetAnimator &animator = WidgetAnimator::of(widget);
    if (animator.animation(rotationKey))
        return;
    RotationEffect *effect = &RotationEffect::of(widget);

    QVariantAnimation *turn = animation(0, 360, 1s, easeInCurve(), 1);
    QVariantAnimation *fadeIn = animation(0, 1, 500ms, easeInCurve(), 1);
    drive(animator, turn, effect, &RotationEffect::setAngle, 0);
    drive(animator, fadeIn, effect, &RotationEffect::setOpacity, 1);

    // When both have ended, however they ended, the endless spin takes over.
    auto pending = std::make_shared<int>(2);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&animator, &WidgetAnimator::ended, &animator,
                                   [&animator, effect, turn, fadeIn, pending, connection](QVariantAnimation *ended) {
                                       if ((ended != turn && ended != fadeIn) || --*pending > 0)
                                           return;
                                       QObject::disconnect(*connection);
                                       QVariantAnimation *spin =
                                           animation(0, 360, 1s, QEasingCurve(QEasingCurve::Linear), -1);
                                       drive(animator, spin, effect, &RotationEffect::setAngle, 0);
                                       animator.add(rotationKey, spin);
                                   });
    animator.add(rotationKey, turn);
    animator.add(fadeInKey, fadeIn);
}

void centerOnCurrentScreen(QWidget *window) {
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect screenFrame = screen->geometry();
    const QRect frame = window->frameGeometry();
    if (!screenFrame.contains(frame.topLeft()))
        return;
    window->move(screenFrame.x() + (screenFrame.width() - frame.width()) / 2,
                 screenFrame.y() + (screenFrame.height() - frame.height()) / 2);
}

}  // namespace Orthova
