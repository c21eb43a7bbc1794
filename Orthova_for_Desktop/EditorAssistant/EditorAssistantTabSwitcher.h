#pragma once

#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantState.h"

#include <QAbstractButton>
#include <QWidget>

namespace Orthova {

// The sidebar's tab bar: the chat tab, then the writing tab, over a line along its bottom edge.
// A click selects the button's tab in the sidebar's state. Main thread.
class EditorAssistantTabSwitcher : public QWidget {
    Q_OBJECT
public:
    // One tab: its icon and title over an underline while it is the selected one.
    class TabButton : public QAbstractButton {
    public:
        TabButton(EditorAssistantTab tab, EditorAssistantState &state, QWidget *parent = nullptr);

        EditorAssistantTab tab() const { return m_tab; }
        bool isSelectedTab() const { return m_state.selectedTab.value() == m_tab; }
        QString title() const;

        QSize sizeHint() const override;

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        void select();

        EditorAssistantTab m_tab;
        EditorAssistantState &m_state;
    };

    explicit EditorAssistantTabSwitcher(EditorAssistantState &state, QWidget *parent = nullptr);

    TabButton *button(EditorAssistantTab tab) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<TabButton *> m_buttons;
};

}  // namespace Orthova
