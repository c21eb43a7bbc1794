#pragma once

#include "Platform/Tasks/TaskClock.h"

#include <QWidget>

#include <chrono>
#include <optional>

class QGraphicsOpacityEffect;

namespace Orthova {

// Uncovers its content from the top edge downwards behind a soft edge, eased in over one
// second, each time it comes on screen; hidden again it starts over. The reveal is a pure
// function of the time since it was shown, on the task clock.
class AnimatedResultsView : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds revealDuration{1000};
    static constexpr std::chrono::milliseconds frameInterval{16};

    // Takes ownership of content.
    AnimatedResultsView(QWidget *content, qreal gradientHeight, QWidget *parent = nullptr);
    ~AnimatedResultsView() override;

    QWidget &content() const { return *m_content; }
    qreal gradientHeight() const { return m_gradientHeight; }
    // 0 while hidden or just shown, 1 once the content is uncovered; eased.
    qreal revealProgress() const;
    // The mask's vertical offset at a progress: -(height + gradientHeight) covers everything,
    // 0 uncovers everything.
    static qreal maskOffset(qreal progress, qreal height, qreal gradientHeight);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyMask();
    void scheduleFrame();
    void stopFrames();

    QWidget *m_content;
    qreal m_gradientHeight;
    QGraphicsOpacityEffect *m_effect;
    std::optional<std::chrono::steady_clock::time_point> m_shownAt;
    std::optional<Platform::TimerId> m_frame;
};

}  // namespace Orthova
