#include "Orthova_for_Desktop/WebWindows/LoadingStateView.h"

#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Platform/Logging/Logger.h"

#include <QEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace Orthova {

using namespace Platform;

LoadingStateView::LoadingStateView(const Logger &log, std::shared_ptr<QObject> owner,
                                   Published<WebLoadingState> &loadingState, std::function<void()> onRetry,
                                   QString timeoutEvent, QWidget *parent)
    : QWidget(parent),
      m_log(log),
      m_owner(std::move(owner)),
      m_loadingState(loadingState),
      m_onRetry(std::move(onRetry)),
      m_timeoutEvent(std::move(timeoutEvent)),
      m_timeout([this] { logTimeoutCancelled(m_log); }, [this] { loadingTimedOut(); }),
      m_content(new QVBoxLayout),
      m_retryButton(new KitButton(PrimaryButton{}, LocalizedText::EditorLoadingRetry())) {
    setMaximumWidth(400);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setAlignment(Qt::AlignCenter);
    stack->addLayout(m_content);
    stack->addWidget(m_retryButton, 0, Qt::AlignHCenter);
    connect(m_retryButton, &QAbstractButton::clicked, this, [this] { retry(); });
}

void LoadingStateView::observeState() {
    m_loadingState.subscribe(this, [this](const WebLoadingState &state) {
        if (state != WebLoadingState::loading)
            m_timeout.cancel();
        m_retryButton->setVisible(state == WebLoadingState::error);
        showState(state);
        applyColors();
    });
}

void LoadingStateView::retry() {
    m_loadingState.set(WebLoadingState::loading);
    if (m_onRetry)
        m_onRetry();
    startLoadingTimeout();
}

void LoadingStateView::startLoadingTimeout() {
    m_log.debug("%s > the page has 30 s to load", "startLoadingTimeout()");
    m_timeout.start();
}

void LoadingStateView::loadingTimedOut() {
    Tracker::shared()->reportAndLogErrorEvent(m_timeoutEvent, QStringLiteral("loading timed out after 30 seconds"),
                                              std::nullopt, Tracker::CallerLocation(QStringLiteral("waitForLoad()")));
    m_loadingState.set(WebLoadingState::error);
}

void LoadingStateView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A window coming back from the dock is no new appearance, and a page already shown (the
    // window opened again) has nothing left to wait for.
    if (!event->spontaneous() && m_loadingState.value() == WebLoadingState::loading)
        startLoadingTimeout();
}

void LoadingStateView::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        applyColors();
}

}  // namespace Orthova

#include "moc_LoadingStateView.cpp"
