#pragma once

#include <QWidget>

namespace Orthova {

class EditorAssistantState;
class EditorAssistantTitleBar;
class EditorWritingAssistantView;

// The sidebar's tabbed layout with the AI chat tab is built but switched off.
inline constexpr bool kTabbedLayoutEnabled = false;

// The sidebar panel's content: the title bar above the writing list. Main thread.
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

private:
    bool m_tabbedLayout;
    EditorAssistantTitleBar *m_titleBar = nullptr;
    EditorWritingAssistantView *m_writingView = nullptr;
};

}  // namespace Orthova
