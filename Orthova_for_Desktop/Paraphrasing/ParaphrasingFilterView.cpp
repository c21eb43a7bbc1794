#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingFilterView.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Paraphrasing/DesktopParaphrasingController.h"
#include "Orthova_for_Desktop/Paraphrasing/ModeSelectorButton.h"
#include "Orthova_for_Desktop/UIKit/DiscardLayoutItems.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace Orthova {

ParaphrasingFilterView::ParaphrasingFilterView(std::shared_ptr<ParaphrasingController> controller,
                                               std::function<void(const ParaphrasingMode &)> onSelect, QWidget *parent)
    : QWidget(parent), m_controller(std::move(controller)), m_onSelect(std::move(onSelect)) {
    setObjectName(QStringLiteral("ParaphrasingFilterView"));
    m_line = new QHBoxLayout(this);
    m_line->setContentsMargins(0, 0, 0, 0);
    m_line->setSpacing(spacing);
    m_controller->availableModes.subscribe(this, [this](const QList<ParaphrasingMode> &) { rebuild(); });
    m_controller->filterByMode.subscribe(this, [this](const ParaphrasingMode &) { rebuild(); });
}

void ParaphrasingFilterView::select(const ParaphrasingMode &mode) {
    m_controller->filterByMode.set(mode);
    AppGroupDefaults::shared()->defaults().setObject(DesktopParaphrasingController::lastSelectedModeKey, mode.id);
    if (m_onSelect)
        m_onSelect(mode);
}

void ParaphrasingFilterView::selectFromMenu(const ParaphrasingMode &mode) {
    select(mode);
    m_controller->moveModeIntoVisibleRange(mode);
}

QMenu *ParaphrasingFilterView::overflowMenu() const { return m_overflowMenu; }

void ParaphrasingFilterView::rebuild() {
    // A click on one of these buttons may be what changed the filter: they go once it returns.
    discardLayoutItems(*m_line);
    m_buttons.clear();
    m_menuButtons.clear();
    m_overflowButton = nullptr;
    m_overflowMenu = nullptr;

    const QList<ParaphrasingMode> modes = m_controller->availableModes.value();
    const QString activeId = m_controller->filterByMode.value().id;
    for (qsizetype index = 0; index < std::min<qsizetype>(modes.size(), visibleModeCount); ++index) {
        const ParaphrasingMode mode = modes.at(index);
        auto *button = new ModeSelectorButton(mode, mode.id == activeId, [this, mode] { select(mode); });
        m_buttons.append(button);
        m_line->addWidget(button, 0, Qt::AlignVCenter);
    }
    if (modes.size() <= visibleModeCount)
        return;

    m_overflowButton = new QToolButton;
    m_overflowButton->setObjectName(QStringLiteral("overflowButton"));
    m_overflowButton->setFocusPolicy(Qt::NoFocus);
    m_overflowButton->setAutoRaise(true);
    m_overflowButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_overflowButton->setFixedWidth(overflowButtonWidth);
    const QSize iconSize(ModeSelectorButton::iconSide, ModeSelectorButton::iconSide);
    m_overflowButton->setIconSize(iconSize);
    m_overflowButton->setIcon(
        QIcon(Assets::templatePixmap(Images::systemSymbol(QStringLiteral("ellipsis")), iconSize, devicePixelRatioF(),
                                     Assets::color(QStringLiteral("color-text-default")))));
    auto *menu = new QMenu(m_overflowButton);
    for (const ParaphrasingMode &mode : modes.mid(modes.size() - visibleModeCount)) {
        auto *action = new QWidgetAction(menu);
        auto *button = new ModeSelectorButton(mode, mode.id == activeId, [this, menu, mode] {
            menu->close();
            selectFromMenu(mode);
        });
        action->setDefaultWidget(button);
        menu->addAction(action);
        m_menuButtons.append(button);
    }
    m_overflowMenu = menu;
    // popup, not the button's own menu: that runs a nested event loop until the menu closes.
    connect(m_overflowButton, &QAbstractButton::clicked, menu,
            [button = m_overflowButton, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    m_line->addWidget(m_overflowButton, 0, Qt::AlignVCenter);
}

}  // namespace Orthova

#include "moc_ParaphrasingFilterView.cpp"
