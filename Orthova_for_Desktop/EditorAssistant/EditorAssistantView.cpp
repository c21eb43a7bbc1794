#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantView.h"

#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantTitleBar.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorWritingAssistantView.h"

#include <QVBoxLayout>

namespace Orthova {

EditorAssistantView::EditorAssistantView(EditorAssistantState &state, bool tabbedLayoutEnabled, QWidget *parent)
    : QWidget(parent), m_tabbedLayout(tabbedLayoutEnabled) {
    setObjectName(QStringLiteral("EditorAssistantView"));
    setMaximumWidth(maximumWidth);
    setMinimumHeight(minimumHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_titleBar = new EditorAssistantTitleBar;
    column->addWidget(m_titleBar);
    m_writingView = new EditorWritingAssistantView(state);
    column->addWidget(m_writingView, 1);
}

}  // namespace Orthova

#include "moc_EditorAssistantView.cpp"
