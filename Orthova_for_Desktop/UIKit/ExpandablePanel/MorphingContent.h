#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QParallelAnimationGroup;

namespace ExpandablePanel {

// Two contents stacked at the top left that cross-fade: the outgoing one while showsIncoming is
// false, the incoming one while it is true. Both stay laid out; the hidden one takes no clicks.
class MorphingContent : public QWidget {
    Q_OBJECT
public:
    // Takes both contents.
    MorphingContent(bool showsIncoming, QWidget *outgoing, QWidget *incoming, QWidget *parent = nullptr);
    ~MorphingContent() override;

    bool showsIncoming() const { return m_showsIncoming; }
    // Starts the cross-fade from the current opacities.
    void setShowsIncoming(bool showsIncoming);

    QWidget *outgoing() const { return m_outgoing; }
    QWidget *incoming() const { return m_incoming; }
    qreal outgoingOpacity() const;
    qreal incomingOpacity() const;
    // The running (or last) cross-fade, for sampling with setCurrentTime.
    QParallelAnimationGroup *transition() const { return m_transition; }

private:
    void applyHitTesting();

    bool m_showsIncoming;
    QWidget *m_outgoing;
    QWidget *m_incoming;
    QGraphicsOpacityEffect *m_outgoingOpacity;
    QGraphicsOpacityEffect *m_incomingOpacity;
    QParallelAnimationGroup *m_transition;
};

}  // namespace ExpandablePanel
