#include "Orthova_for_Desktop/Onboarding/OnboardingGuide.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"

namespace Orthova {

using namespace Platform;

namespace {
QCoro::Task<void> pollOnboardingGuide(std::weak_ptr<OnboardingGuide> weakGuide, CancellationToken loop,
                                      std::function<void(OnboardingGuide &)> tick) {
    while (true) {
        co_await pauseFor(OnboardingGuide::interval, loop);
        if (loop.isCancelled())
            co_return;
        const std::shared_ptr<OnboardingGuide> guide = weakGuide.lock();
        if (!guide)
            co_return;
        tick(*guide);
    }
}
}  // namespace

OnboardingGuide::OnboardingGuide(QString category) : m_category(std::move(category)) {}

const Logger &OnboardingGuide::log() const { return appLogger(m_category); }

void OnboardingGuide::start(std::function<void()> onComplete) {
    log().info("start(onComplete:)");
    m_onComplete = std::move(onComplete);
    if (m_loop)
        m_loop->cancel();
    m_loop.emplace();
    // Runs on its own until its token is cancelled or the guide is gone.
    (void)pollOnboardingGuide(weak_from_this(), m_loop->token(), [](OnboardingGuide &guide) { guide.tick(); });
}

void OnboardingGuide::stop() {
    if (m_loop)
        m_loop->cancel();
    m_loop.reset();
    if (m_checkTask)
        m_checkTask->cancel();
    m_checkTask.reset();
    hideOverlay();
}

void OnboardingGuide::tick() {
    if (m_checkTask)
        m_checkTask->cancel();
    m_checkTask.emplace();
    const CancellationToken token = m_checkTask->token();
    std::shared_ptr<OnboardingGuide> self = shared_from_this();
    startOnMainActor([self, token]() -> QCoro::Task<void> { co_await self->check(token); });
}

void OnboardingGuide::complete() {
    const std::function<void()> completion = m_onComplete;
    stop();
    if (completion)
        completion();
}

}  // namespace Orthova
