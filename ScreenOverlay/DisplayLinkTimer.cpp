#include "ScreenOverlay/DisplayLinkTimer.h"

#include "Platform/Screens/ScreenSource.h"

#include <algorithm>

namespace ScreenOverlay {

using namespace std::chrono;

namespace {
constexpr double defaultFramesPerSecond = 60;

nanoseconds periodOf(double timesPerSecond) { return nanoseconds(nanoseconds::rep(1e9 / timesPerSecond)); }
}  // namespace

DisplayLinkTimer::DisplayLinkTimer(RefreshRate refreshRate) : m_refreshRate(std::move(refreshRate)) {}

std::shared_ptr<DisplayLinkTimer> DisplayLinkTimer::makeStandIn() {
    return std::make_shared<DisplayLinkTimer>([] {
        const auto primary = Platform::ScreenSource::shared()->primary();
        return primary ? double(primary->refreshRate) : 0.0;
    });
}

void DisplayLinkTimer::schedule(QObject *owner, int timesPerSecond, std::function<void()> callback) {
    shared()->add(owner, timesPerSecond, std::move(callback));
}

void DisplayLinkTimer::add(QObject *owner, int timesPerSecond, std::function<void()> callback) {
    if (timesPerSecond <= 0 || !owner || !callback)
        return;
    if (!m_timer)
        startTicking();
    const nanoseconds period = periodOf(timesPerSecond);
    m_registrations.push_back(
        std::make_shared<Registration>(Registration{owner, period, m_clock->now() + period, std::move(callback)}));
    // Stops at once when the last owner goes, so no tick waits on a clock nobody reads.
    connect(owner, &QObject::destroyed, this, [this] {
        if (!m_inTick)
            dropEndedRegistrations();
    });
}

void DisplayLinkTimer::dropEndedRegistrations() {
    std::erase_if(m_registrations, [](const auto &registration) { return !registration->owner; });
    if (!m_registrations.empty() || !m_timer)
        return;
    m_clock->cancel(*m_timer);
    m_timer.reset();
    m_clock.reset();
}

void DisplayLinkTimer::startTicking() {
    m_clock = Platform::TaskClock::shared();
    const double rate = m_refreshRate ? m_refreshRate() : 0;
    m_framesPerSecond = rate > 0 ? rate : defaultFramesPerSecond;
    m_start = m_clock->now();
    m_frameCount = 0;
    scheduleNextTick();
}

void DisplayLinkTimer::scheduleNextTick() {
    // Frames are counted from the start, so rounding never adds up to drift.
    const auto next = m_start + nanoseconds(nanoseconds::rep(double(m_frameCount + 1) * 1e9 / m_framesPerSecond));
    m_timer = m_clock->schedule(next - m_clock->now(), this, [this] { tick(); });
}

void DisplayLinkTimer::tick() {
    m_inTick = true;
    ++m_frameCount;
    const auto now = m_clock->now();
    // A registration is due on the frame nearest its deadline, so a rate equal to the
    // refresh rate fires on every frame despite rounding.
    const nanoseconds halfFrame = periodOf(m_framesPerSecond) / 2;
    const auto registrations = m_registrations;  // a callback may add or end registrations
    for (const auto &registration : registrations) {
        if (!registration->owner || registration->due - halfFrame > now)
            continue;
        registration->due += registration->period;
        // After a stall, skip the missed periods rather than firing a burst.
        while (registration->due - halfFrame <= now)
            registration->due += registration->period;
        registration->callback();
    }
    m_inTick = false;
    dropEndedRegistrations();
    if (m_timer)
        scheduleNextTick();
}

}  // namespace ScreenOverlay

#include "moc_DisplayLinkTimer.cpp"
