#pragma once

#include "Platform/Tasks/TaskClock.h"

#include <QWidget>

#include <chrono>
#include <optional>

namespace Orthova {

// The header's update spinner: the reload icon, turning once per 1.5 s while an update check
// runs; otherwise transparent and hidden from accessibility, keeping its place. Main thread.
class UpdateSpinnerView : public QWidget {
public:
    using Seconds = std::chrono::duration<double>;
    static constexpr Seconds turnDuration{1.5};
    static constexpr int side = 20;

    explicit UpdateSpinnerView(QWidget *parent = nullptr);
    ~UpdateSpinnerView() override;

    // Degrees clockwise, elapsed after the check began: linear, one turn per turnDuration.
    static double angleAfter(Seconds elapsed);

    void setSpinning(bool spinning);
    bool isSpinning() const { return m_spinningSince.has_value(); }
    // 1 while spinning, else 0.
    qreal opacity() const { return isSpinning() ? 1 : 0; }
    // The angle now (TaskClock); 0 while not spinning.
    double angle() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void scheduleFrame();
    void cancelFrame();

    std::optional<std::chrono::steady_clock::time_point> m_spinningSince;
    std::optional<Platform::TimerId> m_frame;
};

}  // namespace Orthova
