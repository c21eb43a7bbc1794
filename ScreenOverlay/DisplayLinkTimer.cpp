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
    const bool wasTicking = isTicking();
    if (!wasTicking)
        startCounting();
    const nanoseconds period = periodOf(timesPerSecond);
    m_registrations.push_back(
        std::make_shared<Registration>(Registration{owner, period, m_clock->now() + period, std::move(callback)}));
    // Stops at once when the last owner goes, so no tick waits on a clock nobody reads.
    connect(owner, &QObject::destroyed, this, [this] {
        if (!m_inTick)
            dropEndedRegistrations();
    });
    if (m_inTick)
        return;  // the tick schedules the next frame when it ends
    if (!wasTicking) {
        scheduleNextTick();
    } else if (nextDueFrame() < m_nextFrame) {
        // The link sleeps until a later frame than this registration's first.
        m_clock->cancel(*m_timer);
        ++m_generation;
        scheduleNextTick();
    }
}

void DisplayLinkTimer::dropEndedRegistrations() {
    std::erase_if(m_registrations, [](const auto &registration) { return !registration->owner; });
    if (!m_registrations.empty() || !m_timer)
        return;
    m_clock->cancel(*m_timer);
    m_timer.reset();
    m_clock.reset();
    ++m_generation;
}

void DisplayLinkTimer::startCounting() {
    m_clock = Platform::TaskClock::shared();
    const double rate = m_refreshRate ? m_refreshRate() : 0;
    m_framesPerSecond = rate > 0 ? rate : defaultFramesPerSecond;
    m_start = m_clock->now();
    m_frameCount = 0;
}

steady_clock::time_point DisplayLinkTimer::frameTime(nanoseconds::rep frame) const {
    // Frames are counted from the start, so rounding never adds up to drift.
    return m_start + nanoseconds(nanoseconds::rep(double(frame) * 1e9 / m_framesPerSecond));
}

nanoseconds::rep DisplayLinkTimer::nextDueFrame() const {
    const nanoseconds halfFrame = periodOf(m_framesPerSecond) / 2;
    std::optional<steady_clock::time_point> earliest;
    for (const auto &registration : m_registrations) {
        if (registration->owner && (!earliest || registration->due - halfFrame < *earliest))
            earliest = registration->due - halfFrame;
    }
    const nanoseconds::rep following = m_frameCount + 1;
    if (!earliest || *earliest <= frameTime(following))
        return following;
    // A registration is due on the first frame at or after its deadline less half a frame.
    auto frame = nanoseconds::rep(double((*earliest - m_start).count()) * m_framesPerSecond / 1e9);
    while (frameTime(frame) < *earliest)
        ++frame;
    while (frame > following && frameTime(frame - 1) >= *earliest)
        --frame;
    return std::max(frame, following);
}

void DisplayLinkTimer::scheduleNextTick() {
    m_nextFrame = nextDueFrame();
    // A tick already on its way when the link stopped (its last owner gone) must not run.
    m_timer = m_clock->schedule(frameTime(m_nextFrame) - m_clock->now(), this, [this, generation = m_generation] {
        if (generation == m_generation)
            tick();
    });
}

void DisplayLinkTimer::tick() {
    m_inTick = true;
    m_frameCount = m_nextFrame;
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
