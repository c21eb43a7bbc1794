#pragma once

#include <QEasingCurve>

#include <chrono>

namespace Orthova {

// How the floating widget's checking indicator moves.
struct Animation {
    QEasingCurve curve;
    std::chrono::milliseconds duration;
};

// Ease-in-out over 400 ms.
const Animation &checkingIndicatorAnimation();

}  // namespace Orthova
