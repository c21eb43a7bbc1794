#pragma once

#include "Orthova_for_Desktop/WebWindows/AIChatState.h"
#include "Orthova_for_Desktop/WebWindows/LoadingStateView.h"

namespace Orthova {

// The AI chat's loading view: the chat's picture above a spinner while loading, a warning
// symbol on error (with the retry button), nothing more when done.
class AIChatLoadingStateView : public LoadingStateView {
    Q_OBJECT
public:
    // log: the host's logger of category "AIChatLoadingStateView".
    AIChatLoadingStateView(const Platform::Logger &log, std::shared_ptr<AIChatState> chatState,
                           std::function<void()> onRetry, QWidget *parent = nullptr);

    // The spinner or the warning symbol; null when done.
    QWidget *indicator() const { return m_indicator; }

protected:
    void showState(WebLoadingState state) override;
    void logTimeoutCancelled(const Platform::Logger &log) override;

private:
    QVBoxLayout *m_inner;
    QWidget *m_indicator = nullptr;
};

}  // namespace Orthova
