#pragma once

#include "Orthova_for_Desktop/FloatingWidget/CheckingIndicatorViewModel.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetRounding.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetTapGesture.h"
#include "Platform/Tasks/TaskClock.h"

#include <QAbstractButton>
#include <QImage>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace Orthova {

// The widget's square that shows the checking state: the logo, the issue count in the colour
// of its kind, the more-issues dot, a highlight turning round its border while a check runs,
// greyscale while checking is off. Owns its model. Main thread.
class WidgetButtonCheckingIndicator : public QAbstractButton {
    Q_OBJECT

public:
    using State = CheckingIndicatorViewModel::CheckIndicatorState;
    using Style = CheckingIndicatorViewModel::IndicationStyle;

    // The square's side, and the room beside it at the top right that the dot reaches into:
    // the widget is that much wider and higher than its square, which sits at its bottom left.
    static constexpr int side = 24;
    static constexpr int overflow = 6;

    WidgetButtonCheckingIndicator(WidgetRounding rounding, std::function<void()> action,
                                  std::function<void()> doubleClickAction = nullptr, QWidget *parent = nullptr);
    ~WidgetButtonCheckingIndicator() override;

    CheckingIndicatorViewModel &model() { return *m_model; }
    // Where the square lies in the widget.
    static QRect squareRect() { return QRect(0, overflow, side, side); }
    // The highlight's start angle in degrees: one turn per 0.6 s since 2001-01-01, so every
    // indicator turns in step with the clock.
    static double progressAngle(std::chrono::system_clock::time_point wallTime);
    // Whether the highlight's frames are running.
    bool isProgressTimerActive() const { return m_frame.has_value(); }

    // The whole indicator for a state at a highlight angle and dot scale, as painted.
    static QImage render(const State &state, WidgetRounding rounding, double angle, qreal dotScale,
                         qreal devicePixelRatio);

    QSize sizeHint() const override { return QSize(side + overflow, side + overflow); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool hitButton(const QPoint &position) const override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void display(const State &state);
    void updateFrames();
    void scheduleFrame();
    void stopFrames();

    WidgetRounding m_rounding;
    std::function<void()> m_action;
    std::function<void()> m_doubleClickAction;
    CheckingIndicatorViewModel *m_model;
    WidgetTapGesture m_tap;
    State m_shown;
    qreal m_dotScale = 0;
    QVariantAnimation *m_dotAnimation;
    std::optional<Platform::TimerId> m_frame;
    std::shared_ptr<Platform::TaskClock> m_frameClock;
};

}  // namespace Orthova
