#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace Orthova {

class KitButton;

namespace OnboardingClip {

// The clip's frame in points; frames are drawn at twice this size.
inline constexpr QSize clipSize(440, 180);
inline constexpr int clipScale = 2;
inline constexpr int framesPerSecond = 25;

// The switch of the desktop's accessibility, from off (0) to on (1).
class AccessibilitySwitch final : public QWidget {
public:
    explicit AccessibilitySwitch(QWidget *parent = nullptr);
    void setProgress(qreal progress);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_progress = 0;
};

// The card the clip shows: the desktop's accessibility switch, the onboarding's button that
// turns it on, and the line that says it is on. The pointer is painted over it per frame.
class ClipScene final : public QWidget {
public:
    ClipScene();

    // The frame at time seconds of the clip.
    QImage frame(qreal seconds);
    // Frames of the whole clip, the last ones fading into the first so that it loops smoothly.
    int frameCount() const;

private:
    void setTime(qreal seconds);
    QPointF pointerAt(qreal seconds) const;

    QWidget *m_card;
    AccessibilitySwitch *m_switch;
    KitButton *m_button;
    QWidget *m_status;
    QGraphicsOpacityEffect *m_statusOpacity;
    bool m_hovered = false;
};

}  // namespace OnboardingClip
}  // namespace Orthova
