#pragma once

#include "Platform/Logging/Logger.h"
#include "Platform/Tasks/Cancellation.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

// Polls five times a second for something that happens outside the program and calls its
// completion once it holds. Each tick cancels the check of the tick before, so at most one
// check runs. Made with std::make_shared: the loop holds the guide weakly, a check strongly.
// Main actor.
class OnboardingGuide : public std::enable_shared_from_this<OnboardingGuide> {
public:
    static constexpr std::chrono::milliseconds interval{200};

    virtual ~OnboardingGuide() = default;
    OnboardingGuide(const OnboardingGuide &) = delete;
    OnboardingGuide &operator=(const OnboardingGuide &) = delete;

    // Starts polling (again), replacing an earlier completion.
    virtual void start(std::function<void()> onComplete);
    // Stops polling, cancels a running check and hides the overlay; harmless when idle.
    virtual void stop();
    // One look; token is cancelled by the next tick and by stop().
    virtual QCoro::Task<void> check(Platform::CancellationToken token) = 0;
    virtual void hideOverlay() {}

    bool isPolling() const { return m_loop.has_value(); }

protected:
    // category: the guide's class name, its log channel.
    explicit OnboardingGuide(QString category);

    const Platform::Logger &log() const;
    // Takes the completion, stops, then calls it: a completion may start the guide again.
    void complete();

private:
    void tick();

    QString m_category;
    std::optional<Platform::CancellationSource> m_loop;
    std::optional<Platform::CancellationSource> m_checkTask;
    std::function<void()> m_onComplete;
};

}  // namespace Orthova
