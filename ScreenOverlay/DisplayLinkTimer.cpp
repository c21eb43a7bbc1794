#include "ScreenOverlay/DisplayLinkTimer.h"

#include "Platform/Screens/ScreenSource.h"

#include <algorithm>
#include <cmath>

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
        if (m_inTick)
            return;
        dropEndedRegistrations();
        // The last registration due every frame may have gone: sleep until the next one due.
        if (m_ticks && m_ticks->isRepeating())
            scheduleNextTick(false);
    });
    if (m_inTick)
        return;  // the tick schedules the next frame when it ends
    // A new link, or one asleep until a later frame than this registration's first.
    if (!wasTicking || nextDueFrame() < m_nextFrame)
        scheduleNextTick(false);
}

void DisplayLinkTimer::dropEndedRegistrations() {
    std::erase_if(m_registrations, [](const auto &registration) { return !registration->owner; });
    if (!m_registrations.empty() || !m_ticks)
        return;
    m_ticks.reset();
    m_clock.reset();
}

void DisplayLinkTimer::startCounting() {
    m_clock = Platform::TaskClock::shared();
    const double rate = m_refreshRate ? m_refreshRate() : 0;
    m_framesPerSecond = rate > 0 ? rate : defaultFramesPerSecond;
    m_start = m_clock->now();
    m_frameCount = 0;
    m_ticks = m_clock->makeTimer(this, [this] { tick(); });
}

steady_clock::time_point DisplayLinkTimer::frameTime(nanoseconds::rep frame) const {
    // Frames are counted from the start, so rounding never adds up to drift.
    return m_start + nanoseconds(nanoseconds::rep(double(frame) * 1e9 / m_framesPerSecond));
}

nanoseconds::rep DisplayLinkTimer::frameAt(steady_clock::time_point time) const {
    return nanoseconds::rep(std::llround(double((time - m_start).count()) * m_framesPerSecond / 1e9));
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

void DisplayLinkTimer::scheduleNextTick(bool onFrame) {
    m_nextFrame = nextDueFrame();
    if (!onFrame || m_nextFrame != m_frameCount + 1) {
        m_ticks->start(frameTime(m_nextFrame) - m_clock->now());
    } else if (!m_ticks->isRepeating()) {
        // Every frame is due: the timer repeats, in the frames' phase, rather than being set
        // again each frame.
        m_ticks->startRepeating(periodOf(m_framesPerSecond));
    }
}

void DisplayLinkTimer::tick() {
    m_inTick = true;
    const auto now = m_clock->now();
    // Real time repeats a little faster than the frames, and wakes late after a stall.
    m_frameCount = std::max(m_frameCount, frameAt(now));
    // A registration is due on the frame nearest its deadline, so a rate equal to the
    // refresh rate fires on every frame despite rounding.
    const nanoseconds halfFrame = periodOf(m_framesPerSecond) / 2;
    // A callback may add registrations, which wait for a later frame; ended ones are dropped
    // only once the tick is over.
    const std::size_t count = m_registrations.size();
    for (std::size_t index = 0; index < count; ++index) {
        Registration *registration = m_registrations[index].get();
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
    if (m_ticks)
        scheduleNextTick(true);
}

}  // namespace ScreenOverlay

#include "moc_DisplayLinkTimer.cpp"
