#pragma once

#include "Orthova_for_Desktop/WebWindows/LoadingTimeout.h"
#include "Orthova_for_Desktop/WebWindows/WebLoadingState.h"
#include "Platform/Published/Published.h"

#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace Platform {
class Logger;
}

namespace Orthova {

class KitButton;

// What both web windows' loading views share: they show their page's loading state, give up
// after 30 seconds on screen (a reported event, then error), and offer a retry button in the
// error state. The time-out starts when the view is shown and on every retry, and ends when the
// state turns done or error. Main thread.
class LoadingStateView : public QWidget {
    Q_OBJECT
public:
    // The button action: loading, then onRetry, then a fresh time-out.
    void retry();

    WebLoadingState loadingState() const { return m_loadingState.value(); }
    KitButton *retryButton() const { return m_retryButton; }
    bool isTimeoutRunning() const { return m_timeout.isRunning(); }

protected:
    // timeoutEvent: the error event the time-out reports, e.g. "EditorLoadingTimeout". owner
    // holds loadingState.
    LoadingStateView(const Platform::Logger &log, std::shared_ptr<QObject> owner,
                     Platform::Published<WebLoadingState> &loadingState, std::function<void()> onRetry,
                     QString timeoutEvent, QWidget *parent);

    // Subscribes to the state; called by the subclass once its content exists.
    void observeState();
    // The stack the subclass fills above the retry button.
    QVBoxLayout *content() const { return m_content; }
    // Shows the content of a state (the retry button is handled here).
    virtual void showState(WebLoadingState state) = 0;
    virtual void applyColors() {}
    // Writes the line of a time-out that ended by cancellation.
    virtual void logTimeoutCancelled(const Platform::Logger &log) = 0;

    void startLoadingTimeout();
    void cancelLoadingTimeout() { m_timeout.cancel(); }

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void loadingTimedOut();

    const Platform::Logger &m_log;
    std::shared_ptr<QObject> m_owner;
    Platform::Published<WebLoadingState> &m_loadingState;
    std::function<void()> m_onRetry;
    QString m_timeoutEvent;
    LoadingTimeout m_timeout;
    QVBoxLayout *m_content;
    KitButton *m_retryButton;
};

}  // namespace Orthova
