#pragma once

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"
#include "Orthova_for_Desktop/MenuBar/PopoverCards.h"
#include "Platform/Tasks/Cancellation.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace Orthova {

class AXMonitor;
class EnabledApps;
class KitButton;
class LanguagePickerView;
class MBAppCardHeaderView;
class MBSwitchRowView;

// The popover's card for the application in front: its head, a switch that enables checking
// in it, the focused field's language menu (while the application is in the stored list) and
// the sidebar button (with the cloud server). Main thread.
class MBAppCardView : public QWidget {
public:
    // closeMenubarPopover: closes the popover before the sidebar opens.
    MBAppCardView(AppInfo app, PopoverCardNeighbours neighbours, std::function<void()> closeMenubarPopover,
                  QWidget *parent = nullptr);
    ~MBAppCardView() override;

    // The switch's title: the application's name in the localized text's placeholder.
    static QString switchTitle(const QString &text, const AXMonitor &monitor, const AppInfo &app);

    bool isAppEnabled() const;
    void setAppEnabled(bool enabled);
    // The checker's language, else the stored variant of the mother tongue, else en-US (logged).
    static SupportedLanguageVariant getSelectedLanguage();
    // Makes variant the language of the focused field (instanceID, else the focus's own).
    void changeLanguage(SupportedLanguageVariant variant, std::optional<QString> textFieldInstanceID);
    // Closes the popover, and opens the sidebar half a second later unless cancelled meanwhile.
    void openSidebar(Platform::CancellationToken cancellation = {});

    MBAppCardHeaderView *header() const { return m_header; }
    MBSwitchRowView *switchRow() const { return m_switchRow; }
    // Shown only under their conditions.
    LanguagePickerView *languagePicker() const { return m_languagePicker; }
    KitButton *sidebarButton() const { return m_sidebarButton; }
    bool showsLanguagePicker() const;
    bool showsSidebarButton() const;

private:
    void refreshConditionalRows();

    AppInfo m_app;
    PopoverCardNeighbours m_neighbours;
    std::function<void()> m_closeMenubarPopover;
    EnabledApps *m_enabledApps = nullptr;
    MBAppCardHeaderView *m_header = nullptr;
    MBSwitchRowView *m_switchRow = nullptr;
    QWidget *m_languageGroup = nullptr;
    LanguagePickerView *m_languagePicker = nullptr;
    QWidget *m_sidebarGroup = nullptr;
    KitButton *m_sidebarButton = nullptr;
};

}  // namespace Orthova
