#include "Orthova_for_Desktop/MenuBar/MenuBarLook.h"

#include "Orthova_for_Desktop/MenuBar/MenuBarIcons.h"

namespace Orthova {

namespace {
using Case = Checker::Status::Case;

bool isPaused(const CheckingPauseState &state) { return state.value != CheckingPauseState::Case::notPaused; }

void applyAccessibility(MenuBarLook &look, const Checker::Status &status, const CheckingPauseState &currentPause) {
    look.accessibilityLabel = status.description();
    look.accessibilityValue.reset();
    if (status.value == Case::proposals) {
        const int total = status.available.total();
        look.accessibilityValue = total;
        if (total == 0)
            look.accessibilityLabel = QStringLiteral("Done");
    }
    if (isPaused(currentPause))
        look.accessibilityLabel = QStringLiteral("Paused");
}

void showPausedLook(MenuBarLook &look) {
    look.title.clear();
    look.imageName = MenuBarIcons::pauseName;
    look.background = false;
    look.ring = false;
}

void showImage(MenuBarLook &look, const QString &imageName) {
    look.title.clear();
    look.imageName = imageName;
}

void showIssueCount(MenuBarLook &look, int total) {
    if (total <= 99) {
        showImage(look, MenuBarIcons::countName(total));
        return;
    }
    look.imageName.clear();
    look.title = QStringLiteral("∞");
}
}  // namespace

MenuBarLook apply(const MenuBarLook &previousLook, const StatusSnapshot &snapshot, bool showFloatingWidget,
                  const CheckingPauseState &currentPause) {
    MenuBarLook look = previousLook;
    const Checker::Status &status = snapshot.newStatus;
    applyAccessibility(look, status, currentPause);
    if (isPaused(snapshot.pauseState) || status.value == Case::appDisabled) {
        showPausedLook(look);
        return look;
    }
    if (status.value == Case::blocked) {
        showImage(look, MenuBarIcons::logoFilledName);
        return look;
    }
    if (showFloatingWidget) {
        // The floating widget shows the state; the menu bar only the logo.
        showImage(look, MenuBarIcons::logoFilledName);
        look.ring = false;
        return look;
    }
    look.opacity = snapshot.previousStatus.value == Case::blocked && status.value == Case::checking ? 0.5 : 1.0;
    look.background = status.value != Case::error && !isPaused(currentPause);
    if (status.value == Case::checking || status.value == Case::sentenceSplittingDone) {
        look.ring = true;
        return look;
    }
    look.ring = false;
    switch (status.value) {
    case Case::proposals:
        if (status.available.total() == 0)
            showImage(look, MenuBarIcons::checkName);
        else
            showIssueCount(look, status.available.total());
        break;
    case Case::error:
        showImage(look, MenuBarIcons::errorName);
        break;
    default:
        showImage(look, MenuBarIcons::checkName);
        break;
    }
    return look;
}

}  // namespace Orthova
