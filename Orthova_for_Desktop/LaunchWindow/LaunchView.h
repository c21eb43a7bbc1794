#pragma once

#include "Orthova_for_Desktop/AppGroup/AppSetting.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchEnabledAppsGrid.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchMarkdown.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchSetupState.h"

#include <QList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QHBoxLayout;
class QLabel;

namespace Orthova {

class KitButton;
class LaunchAccountView;
class LaunchSetupStatusView;
class LaunchViewModel;

// The welcome window's content: the account column once set up, the status panel (status
// line, then the application grid or the set-up cards), the check box that keeps the window
// from opening at start, and the buttons to the next step. Rebuilt whenever the view model
// publishes a state. Main thread.
class LaunchView : public QWidget {
public:
    static constexpr int contentWidth = 640;

    LaunchView(AppSetting<bool> hideLaunchWindow, LaunchViewModel &viewModel,
               MarkdownParser parseMarkdown = launchMarkdownAsRichText, QWidget *parent = nullptr);

    // Builds the state's content afresh.
    void rebuild();
    // Builds it afresh only when it would look different: a rebuild between the press and
    // the release of a click (a focus change refreshes) would lose the click.
    void refresh();

    QCheckBox *checkBox() const { return m_checkBox; }
    QLabel *statusLine() const { return m_statusLine; }
    // The buttons, left to right.
    const QList<KitButton *> &buttons() const { return m_buttons; }
    // Each null while the state does not show it.
    LaunchAccountView *accountView() const { return m_accountView; }
    LaunchEnabledAppsGrid *appsGrid() const { return m_appsGrid; }
    LaunchSetupStatusView *setupStatusView() const { return m_setupStatusView; }

private:
    // What the content shows; equal looks need no rebuild.
    struct Shown {
        LaunchSetupState state;
        bool allDefaultAppsEnabled = false;
        LaunchEnabledAppsGrid::Rows rows;
    };
    static Shown currentlyShown(LaunchSetupState state);
    void build(Shown shown);
    QWidget *statusPanel(const Shown &shown);
    void rebuildButtons(const Shown &shown);
    void toggleHideLaunchWindow(bool hide);

    AppSetting<bool> m_hideLaunchWindow;
    LaunchViewModel &m_viewModel;
    MarkdownParser m_parseMarkdown;
    QHBoxLayout *m_upperRow;
    QHBoxLayout *m_buttonRow;
    QCheckBox *m_checkBox;
    QWidget *m_upperContent = nullptr;
    QLabel *m_statusLine = nullptr;
    QList<KitButton *> m_buttons;
    LaunchAccountView *m_accountView = nullptr;
    LaunchEnabledAppsGrid *m_appsGrid = nullptr;
    LaunchSetupStatusView *m_setupStatusView = nullptr;
    std::optional<Shown> m_shown;
};

}  // namespace Orthova
