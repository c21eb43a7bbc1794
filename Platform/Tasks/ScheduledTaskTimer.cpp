#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/TaskTimer.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <utility>

namespace Platform {

namespace {
// A timer over the clock's own schedule and cancel, for clocks with no timer of their own
// (virtual time): each wait is one scheduled call, so a count of the clock's calls counts them.
class ScheduledTaskTimer final : public TaskTimer {
public:
    ScheduledTaskTimer(TaskClock &clock, QObject *context, std::function<void()> fire)
        : m_state(std::make_shared<State>(clock, context, std::move(fire))) {}
    ~ScheduledTaskTimer() override { stop(); }

    void start(std::chrono::nanoseconds delay) override {
        stop();
        schedule(m_state, m_state->clock.now() + delay);
    }
    void startRepeating(std::chrono::nanoseconds period) override {
        stop();
        m_state->period = period;
        schedule(m_state, m_state->clock.now() + period);
    }
    void stop() override {
        ++m_state->generation;
        m_state->period.reset();
        if (m_state->pending)
            m_state->clock.cancel(*std::exchange(m_state->pending, std::nullopt));
    }
    bool isRepeating() const override { return m_state->period.has_value(); }

private:
    struct State {
        State(TaskClock &clock, QObject *context, std::function<void()> fire)
            : clock(clock), context(context), fire(std::move(fire)) {}

        TaskClock &clock;
        QPointer<QObject> context;
        std::function<void()> fire;
        std::optional<std::chrono::nanoseconds> period;
        std::optional<TimerId> pending;
        std::uint64_t generation = 0;
    };

    static void schedule(const std::shared_ptr<State> &state, std::chrono::steady_clock::time_point deadline) {
        if (!state->context)
            return;
        state->pending = state->clock.schedule(deadline - state->clock.now(), state->context,
                                               [weak = std::weak_ptr(state), generation = state->generation, deadline] {
                                                   fired(weak.lock(), generation, deadline);
                                               });
    }

    // A call on its way when the timer was stopped or let go finds it so and does nothing.
    static void fired(const std::shared_ptr<State> &state, std::uint64_t generation,
                      std::chrono::steady_clock::time_point deadline) {
        if (!state || state->generation != generation)
            return;
        state->pending.reset();
        // The next wait counts from this one's deadline, so the period never drifts.
        if (state->period)
            schedule(state, deadline + *state->period);
        state->fire();
    }

    std::shared_ptr<State> m_state;
};
}  // namespace

std::unique_ptr<TaskTimer> TaskClock::makeTimer(QObject *context, std::function<void()> fire) {
    return std::make_unique<ScheduledTaskTimer>(*this, context, std::move(fire));
}

}  // namespace Platform
