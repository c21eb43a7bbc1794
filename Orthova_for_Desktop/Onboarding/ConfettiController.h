#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace Orthova {

class ConfettiWindow;

// Five seconds of confetti on every screen, in windows that let every click through.
// The stand-in is the real controller. Main actor.
class ConfettiController : public Platform::SharedService<ConfettiController> {
public:
    static constexpr std::chrono::seconds duration{5};

    static std::shared_ptr<ConfettiController> makeStandIn();
    // hasCompositor: whether a compositing manager runs (Platform::hasCompositingManager()).
    explicit ConfettiController(std::function<bool()> hasCompositor);
    ~ConfettiController();

    // One window per screen; each call takes away only its own windows after five seconds.
    // Nothing without a compositing manager, where a translucent window would paint black.
    void showConfetti();

    // The windows shown now, of every call.
    std::vector<ConfettiWindow *> confettiWindows() const;

private:
    std::function<bool()> m_hasCompositor;
    std::vector<QPointer<ConfettiWindow>> m_windows;
};

}  // namespace Orthova
