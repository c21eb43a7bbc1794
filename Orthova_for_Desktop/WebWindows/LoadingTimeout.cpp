#include "Orthova_for_Desktop/WebWindows/LoadingTimeout.h"

#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"

namespace Orthova {

using namespace Platform;

LoadingTimeout::LoadingTimeout(std::function<void()> cancelled, std::function<void()> expired)
    : m_handlers(std::make_shared<Handlers>(Handlers{std::move(cancelled), std::move(expired)})) {}

LoadingTimeout::~LoadingTimeout() {
    m_handlers.reset();
    cancel();
}

void LoadingTimeout::start() {
    cancel();
    const CancellationSource source;
    m_running = source;
    const std::weak_ptr<Handlers> handlers = m_handlers;
    // Outlived by the task only once the handlers are gone, which the task checks first; an
    // expiry that is not cancelled is still the running one.
    auto *running = &m_running;
    startOnMainActor([source, handlers, running]() -> QCoro::Task<void> {
        co_await pauseFor(duration, source.token());
        const std::shared_ptr<Handlers> alive = handlers.lock();
        if (!alive)
            co_return;
        if (source.isCancelled()) {
            alive->cancelled();
            co_return;
        }
        *running = std::nullopt;
        alive->expired();
    });
}

void LoadingTimeout::cancel() {
    if (!m_running)
        return;
    CancellationSource source = *m_running;
    m_running = std::nullopt;
    source.cancel();
}

}  // namespace Orthova
