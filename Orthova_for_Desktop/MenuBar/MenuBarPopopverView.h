#pragma once

#include "Orthova_for_Desktop/MenuBar/PauseCheckingViewModel.h"
#include "Orthova_for_Desktop/MenuBar/PopoverSlots.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace Orthova {

class AXMonitor;
class AccountController;
class Checker;
class MenuBarExtraController;
class SettingsController;
class UpdateController;

// The whole content of the menu-bar item's popover: one column of cards chosen by the checking
// status and pause, the permission, the focused application, the server type, the account, the
// update, terms and rating notices and the debug mode. Any change of those rebuilds it once per
// event-loop turn; a card whose slot stays keeps its widget and state. The popover takes the
// column's size. Main thread.
class MenuBarPopopverView : public QWidget {
public:
    static constexpr int spacing = 12;
    static constexpr int padding = 12;

    struct Neighbours {
        std::shared_ptr<Checker> checker;
        std::shared_ptr<AXMonitor> monitor;
        std::shared_ptr<AccountController> account;
        std::shared_ptr<UpdateController> updates;
        // The controller whose popover holds the view, so outlives it.
        MenuBarExtraController *menuBar = nullptr;
    };

    // Follows its neighbours.
    explicit MenuBarPopopverView(Neighbours neighbours, QWidget *parent = nullptr);
    ~MenuBarPopopverView() override;

    // What the column is chosen from now.
    PopoverInputs inputs() const;
    const PopoverLayout &currentLayout() const { return m_layout; }
    // The first card of the kind, or null.
    QWidget *card(PopoverCardKind kind) const;

    PauseCheckingViewModel &pauseCheckingViewModel() { return m_pauseCheckingViewModel; }
    // The close action the cards get: cancels the popover's alignment, then closes it.
    static void closeMenubarPopover();
    // Chooses the column again now; change signals call it once per event-loop turn.
    void rebuild();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct PlacedCard {
        PopoverSlot slot;
        QPointer<QWidget> widget;
    };

    void subscribe();
    void scheduleRebuild();
    void fitHeight();
    QWidget *makeCard(const PopoverSlot &slot);
    void cardShown(const PopoverSlot &slot);
    void popoverOpened();
    static void fetchTermsConfig();

    Neighbours m_neighbours;
    std::shared_ptr<SettingsController> m_settingsController;
    PauseCheckingViewModel m_pauseCheckingViewModel;
    QVBoxLayout *m_column;
    PopoverLayout m_layout;
    QList<PlacedCard> m_cards;
    bool m_rebuildScheduled = false;
    bool m_hasAppeared = false;
    // Since when the user's own LocalBackend has been starting, while it is.
    std::optional<std::chrono::steady_clock::time_point> m_backendStartingSince;
};

}  // namespace Orthova
