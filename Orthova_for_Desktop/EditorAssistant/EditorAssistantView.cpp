#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantView.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/EditorAssistant/AIChatStorageAgreementView.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantState.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantTabSwitcher.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantTitleBar.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorWritingAssistantView.h"
#include "Orthova_for_Desktop/WebWindows/AIChatRepresentable.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace Orthova {

EditorAssistantView::EditorAssistantView(EditorAssistantState &state, bool tabbedLayoutEnabled, QWidget *parent)
    : QWidget(parent), m_state(state), m_tabbedLayout(tabbedLayoutEnabled) {
    setObjectName(QStringLiteral("EditorAssistantView"));
    setMaximumWidth(maximumWidth);
    setMinimumHeight(minimumHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_titleBar = new EditorAssistantTitleBar;
    column->addWidget(m_titleBar);
    m_writingView = new EditorWritingAssistantView(state);
    if (!m_tabbedLayout) {
        column->addWidget(m_writingView, 1);
        return;
    }
    m_tabSwitcher = new EditorAssistantTabSwitcher(state);
    column->addWidget(m_tabSwitcher);
    m_stack = new QStackedLayout;
    m_stack->addWidget(m_writingView);
    column->addLayout(m_stack, 1);
    state.selectedTab.subscribe(this, [this](EditorAssistantTab) { showTab(); });
}

void EditorAssistantView::setAIChatDelegate(std::weak_ptr<AIChatDelegate> delegate) {
    m_aiChatDelegate = std::move(delegate);
    if (m_aiChat)
        m_aiChat->update(m_aiChatDelegate);
}

void EditorAssistantView::showTab() {
    if (m_state.selectedTab.value() == EditorAssistantTab::writing) {
        m_stack->setCurrentWidget(m_writingView);
        return;
    }
    showChatLayer();
}

// The chat's web engine starts only here, when the chat tab is first shown after the agreement.
void EditorAssistantView::showChatLayer() {
    if (!m_aiChat && AppGroupDefaults::shared()->hasAgreedToChatHistoryStorage()) {
        if (m_agreementView) {
            // Later: this runs inside its Agree button's click.
            m_agreementView->deleteLater();
            m_agreementView = nullptr;
        }
        m_aiChat = new AIChatRepresentable(m_aiChatDelegate);
        m_stack->addWidget(m_aiChat);
    }
    if (m_aiChat) {
        m_stack->setCurrentWidget(m_aiChat);
        return;
    }
    if (!m_agreementView) {
        m_agreementView = new AIChatStorageAgreementView;
        connect(m_agreementView, &AIChatStorageAgreementView::agreed, this, [this] { showChatLayer(); });
        m_stack->addWidget(m_agreementView);
    }
    m_stack->setCurrentWidget(m_agreementView);
}

}  // namespace Orthova

#include "moc_EditorAssistantView.cpp"
