#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingContent.h"

#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelMotion.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QStackedLayout>

namespace ExpandablePanel {

namespace {

QGraphicsOpacityEffect *morphingOpacity(QWidget *content, bool shown) {
    auto *effect = new QGraphicsOpacityEffect(content);
    // Fully shown, the side paints directly: effects inside it (a content's own fades) then
    // draw as they do on their own, and nothing is drawn twice.
    QObject::connect(effect, &QGraphicsOpacityEffect::opacityChanged, effect,
                     [effect](qreal opacity) { effect->setEnabled(opacity < 1); });
    effect->setOpacity(shown ? 1 : 0);
    effect->setEnabled(!shown);
    content->setGraphicsEffect(effect);
    return effect;
}

QAbstractAnimation *morphingFade(QGraphicsOpacityEffect *effect, qreal to, const Fade &fade) {
    auto *sequence = new QSequentialAnimationGroup;
    sequence->addPause(fade.delayMs);
    auto *opacity = new QPropertyAnimation(effect, "opacity");
    opacity->setStartValue(effect->opacity());
    opacity->setEndValue(to);
    opacity->setDuration(fade.durationMs);
    opacity->setEasingCurve(fade.curve);
    sequence->addAnimation(opacity);
    return sequence;
}

}  // namespace

MorphingContent::MorphingContent(bool showsIncoming, QWidget *outgoing, QWidget *incoming, QWidget *parent)
    : QWidget(parent),
      m_showsIncoming(showsIncoming),
      m_outgoing(outgoing),
      m_incoming(incoming),
      m_outgoingOpacity(morphingOpacity(outgoing, !showsIncoming)),
      m_incomingOpacity(morphingOpacity(incoming, showsIncoming)),
      m_transition(new QParallelAnimationGroup(this)) {
    auto *stack = new QStackedLayout(this);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(outgoing);
    stack->addWidget(incoming);
    stack->setCurrentWidget(incoming);  // on top
    applyHitTesting();
}

MorphingContent::~MorphingContent() = default;

void MorphingContent::setShowsIncoming(bool showsIncoming) {
    if (showsIncoming == m_showsIncoming)
        return;
    m_showsIncoming = showsIncoming;
    applyHitTesting();
    m_transition->stop();
    m_transition->clear();
    m_transition->addAnimation(
        morphingFade(m_outgoingOpacity, showsIncoming ? 0 : 1, ExpandablePanelMotion::collapsedFade(showsIncoming)));
    m_transition->addAnimation(
        morphingFade(m_incomingOpacity, showsIncoming ? 1 : 0, ExpandablePanelMotion::expandedFade(showsIncoming)));
    m_transition->start();
}

qreal MorphingContent::outgoingOpacity() const { return m_outgoingOpacity->opacity(); }

qreal MorphingContent::incomingOpacity() const { return m_incomingOpacity->opacity(); }

void MorphingContent::applyHitTesting() {
    m_outgoing->setAttribute(Qt::WA_TransparentForMouseEvents, m_showsIncoming);
    m_incoming->setAttribute(Qt::WA_TransparentForMouseEvents, !m_showsIncoming);
}

}  // namespace ExpandablePanel

#include "moc_MorphingContent.cpp"
