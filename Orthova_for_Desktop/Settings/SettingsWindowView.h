#pragma once

#include "Orthova_for_Desktop/Settings/SettingsPages.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <unordered_map>

class QAction;
class QToolBar;
class QVBoxLayout;

namespace Orthova {

// The settings window: a toolbar of the five tabs over the selected tab's page, 650 wide and as
// tall as the page. A page is made when its tab is selected and dropped when another is.
class SettingsWindowView : public QWidget {
public:
    static constexpr int contentWidth = 650;

    explicit SettingsWindowView(SettingsPageMaker shortcutsPage, QWidget *parent = nullptr);
    ~SettingsWindowView() override;

    // Checks the tab's item and shows its page, unless it already shows.
    void select(SettingsTab tab);
    SettingsTab selectedTab() const { return m_selectedTab; }
    QWidget *page() const { return m_page; }
    QToolBar *toolbar() const { return m_toolbar; }
    QAction *action(SettingsTab tab) const { return m_actions.at(tab); }

    // Called when the window becomes active, and when it stops being the active one.
    std::function<void()> onActivated;
    std::function<void()> onDeactivated;

    static QString symbolName(SettingsTab tab);
    static QString label(SettingsTab tab);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    SettingsPageMaker m_shortcutsPage;
    QToolBar *m_toolbar;
    QVBoxLayout *m_pageLayout;
    std::unordered_map<SettingsTab, QAction *> m_actions;
    SettingsTab m_selectedTab = SettingsTab::general;
    QWidget *m_page = nullptr;
};

}  // namespace Orthova
