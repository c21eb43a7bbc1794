#pragma once

#include "Orthova_for_Desktop/UIKit/WindowActionDelegate.h"

// Counts the presses a window reports to its action delegate.
class PressCounter final : public Orthova::WindowActionDelegate {
public:
    void windowDidReceiveMouseDown() override { ++presses; }
    int presses = 0;
};
