#include "Orthova_for_Desktop/Onboarding/ConfettiController.h"

#include "Orthova_for_Desktop/Onboarding/ConfettiWindow.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/OverlayWindows/OverlayWindow.h"
#include "Platform/Screens/ScreenSource.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"
#include "ScreenOverlay/DisplayLinkTimer.h"

#include <QCoreApplication>

namespace Orthova {

std::shared_ptr<ConfettiController> ConfettiController::makeStandIn() {
    return std::make_shared<ConfettiController>(&Platform::hasCompositingManager);
}

ConfettiController::ConfettiController(std::function<bool()> hasCompositor)
    : m_hasCompositor(std::move(hasCompositor)) {}

ConfettiController::~ConfettiController() {
    // Windows outliving the application cannot be deleted any more.
    if (QCoreApplication::instance())
        for (const QPointer<ConfettiWindow> &window : m_windows)
            delete window.data();
}

std::vector<ConfettiWindow *> ConfettiController::confettiWindows() const {
    std::vector<ConfettiWindow *> shown;
    for (const QPointer<ConfettiWindow> &window : m_windows)
        if (window)
            shown.push_back(window.data());
    return shown;
}

void ConfettiController::showConfetti() {
    if (!m_hasCompositor()) {
        appLogger(u"ConfettiController").info("%s > no compositing manager, no confetti", "showConfetti()");
        return;
    }
    std::vector<QPointer<ConfettiWindow>> own;
    for (const Platform::ScreenDescription &screen : Platform::ScreenSource::shared()->screens()) {
        auto *window = new ConfettiWindow(screen.geometry);
        window->show();
        window->raise();
        auto last = std::make_shared<std::chrono::steady_clock::time_point>(Platform::TaskClock::shared()->now());
        ScreenOverlay::DisplayLinkTimer::schedule(window, 60, [window, last] {
            const auto now = Platform::TaskClock::shared()->now();
            window->advance(std::chrono::duration<double>(now - *last).count());
            *last = now;
        });
        own.emplace_back(window);
        m_windows.emplace_back(window);
    }
    // Only this call's windows go: a later call keeps its own for its full time.
    Platform::startOnMainActor([own]() -> QCoro::Task<void> {
        co_await Platform::pauseFor(duration);
        for (const QPointer<ConfettiWindow> &window : own)
            delete window.data();
    });
    std::erase_if(m_windows, [](const QPointer<ConfettiWindow> &window) { return window.isNull(); });
}

}  // namespace Orthova
