#include "Platform/Tasks/SignalWait.h"

#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/Tasks/impl/TaskLifetime.h"

#include <utility>

namespace Platform::detail {

// Lives on the awaiting thread: the slots run there, and the end of the tasks on the main thread,
// where only the main thread's waits watch it.
struct SignalWaitState {
    enum class Stage {
        waiting,
        // The signal came, or the sender went; the resume waits in the event loop.
        posted,
        resumed,
    };

    QObject *context = nullptr;
    std::coroutine_handle<> awaiting;
    Stage stage = Stage::waiting;
    bool signalled = false;
    QMetaObject::Connection signal;
    QMetaObject::Connection senderGone;
    CancellationRegistration atEnd;

    void cutOff() {
        QObject::disconnect(signal);
        QObject::disconnect(senderGone);
    }

    void arrived(const std::shared_ptr<SignalWaitState> &self, bool bySignal) {
        if (stage != Stage::waiting)
            return;
        stage = Stage::posted;
        signalled = bySignal;
        cutOff();
        queueOn(context, [self] {
            if (self->stage != Stage::posted)
                return;
            self->stage = Stage::resumed;
            self->awaiting.resume();
        });
    }

    void ended() {
        if (stage == Stage::resumed)
            return;
        // Also over a resume still queued: no event loop runs after the end.
        stage = Stage::resumed;
        signalled = false;
        cutOff();
        TaskLifetime::wake(awaiting);
    }
};

SignalWait::SignalWait(QObject *sender) : state_(std::make_shared<SignalWaitState>()) {
    if (isOnMainActor())
        TaskLifetime::token().throwIfCancelled();
    state_->context = currentThreadContext();
    state_->senderGone = QObject::connect(sender, &QObject::destroyed, state_->context, [weak = std::weak_ptr(state_)] {
        if (const std::shared_ptr<SignalWaitState> state = weak.lock())
            state->arrived(state, false);
    });
}

SignalWait::~SignalWait() {
    // A frame destroyed while suspended takes no queued resume.
    state_->stage = SignalWaitState::Stage::resumed;
    state_->cutOff();
}

QObject *SignalWait::context() const { return state_->context; }

std::function<void()> SignalWait::arrival() const {
    return [weak = std::weak_ptr(state_)] {
        if (const std::shared_ptr<SignalWaitState> state = weak.lock())
            state->arrived(state, true);
    };
}

void SignalWait::watch(QMetaObject::Connection connection) { state_->signal = std::move(connection); }

void SignalWait::Resumption::await_suspend(std::coroutine_handle<> awaiting) {
    state->awaiting = awaiting;
    if (isOnMainActor())
        state->atEnd = TaskLifetime::token().onCancel([weak = std::weak_ptr(state)] {
            if (const std::shared_ptr<SignalWaitState> state = weak.lock())
                state->ended();
        });
}

void SignalWait::Resumption::await_resume() {
    state->atEnd = {};
    if (!state->signalled)
        throw CancellationError();
}

}  // namespace Platform::detail
