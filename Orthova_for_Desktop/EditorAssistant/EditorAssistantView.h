#pragma once

#include "Orthova_for_Desktop/WebWindows/AIChatDelegate.h"

#include <QWidget>

#include <memory>

class QStackedLayout;

namespace Orthova {

class AIChatRepresentable;
class AIChatStorageAgreementView;
class EditorAssistantState;
class EditorAssistantTabSwitcher;
class EditorAssistantTitleBar;
class EditorWritingAssistantView;

// The sidebar's tabbed layout with the AI chat tab is built but switched off.
inline constexpr bool kTabbedLayoutEnabled = false;

// The sidebar panel's content: the title bar above the writing list. In the tabbed layout, a tab
// bar between them and a stack that shows the selected tab: the writing list or the AI chat,
// which asks for the chat-history agreement first. Main thread.
class EditorAssistantView : public QWidget {
    Q_OBJECT

public:
    static constexpr int maximumWidth = 560;
    static constexpr int minimumHeight = 400;

    explicit EditorAssistantView(EditorAssistantState &state, bool tabbedLayoutEnabled = kTabbedLayoutEnabled,
                                 QWidget *parent = nullptr);

    bool isTabbedLayout() const { return m_tabbedLayout; }
    EditorAssistantTitleBar *titleBar() const { return m_titleBar; }
    EditorWritingAssistantView *writingView() const { return m_writingView; }
    // Tabbed layout only; null otherwise.
    EditorAssistantTabSwitcher *tabSwitcher() const { return m_tabSwitcher; }
    // The chat layer: built when the chat tab is first shown.
    AIChatStorageAgreementView *agreementView() const { return m_agreementView; }
    AIChatRepresentable *aiChat() const { return m_aiChat; }
    // The chat's owner, handed to the chat when it is built and on every change.
    void setAIChatDelegate(std::weak_ptr<AIChatDelegate> delegate);

private:
    void showTab();
    void showChatLayer();

    EditorAssistantState &m_state;
    bool m_tabbedLayout;
    std::weak_ptr<AIChatDelegate> m_aiChatDelegate;
    EditorAssistantTitleBar *m_titleBar = nullptr;
    EditorWritingAssistantView *m_writingView = nullptr;
    EditorAssistantTabSwitcher *m_tabSwitcher = nullptr;
    QStackedLayout *m_stack = nullptr;
    AIChatStorageAgreementView *m_agreementView = nullptr;
    AIChatRepresentable *m_aiChat = nullptr;
};

}  // namespace Orthova
