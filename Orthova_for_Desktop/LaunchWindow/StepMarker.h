#pragma once

#include "Orthova_for_Desktop/LaunchWindow/LaunchSetupStepState.h"

#include <QWidget>

namespace Orthova {

// One step of the set-up's marker row: a check on the selected colour once completed, a ring
// in the selected colour while active, a grey ring after. Main thread.
class StepMarker : public QWidget {
public:
    explicit StepMarker(LaunchSetupStepState state, QWidget *parent = nullptr);

    LaunchSetupStepState state() const { return m_state; }
    // The outer circle's asset colour.
    QString outerColorName() const;

    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LaunchSetupStepState m_state;
};

}  // namespace Orthova
