#include "Orthova_for_Desktop/MenuBar/MenuBarPopoverHeaderView.h"

#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/MenuBar/PopoverOptionsButton.h"
#include "Orthova_for_Desktop/MenuBar/UpdateSpinnerView.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/TemplateSymbol.h"
#include "Orthova_for_Desktop/WebLinks/QuitApplicationAlert.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Workspace/Workspace.h"

#include <QHBoxLayout>
#include <QMenu>

namespace Orthova {

namespace {
constexpr int headerHeight = 32;
constexpr int headerSpacing = 4;
constexpr int headerLogoPadding = 8;
// logo_full is 120 × 28: 20 high keeps its aspect ratio.
constexpr QSize headerLogoSize(86, 20);

void trackHeaderEvent(TrackerEvent event) {
    Tracker::shared()->trackAmplitudeEvent(event, TrackerContext::menu_bar_popover, false, Tracker::EventType::user);
}
}  // namespace

MenuBarPopoverHeaderView::MenuBarPopoverHeaderView(std::shared_ptr<UpdateController> updateMonitor,
                                                   std::shared_ptr<SettingsController> settingsController,
                                                   QWidget *parent)
    : QWidget(parent),
      m_updateMonitor(std::move(updateMonitor)),
      m_settingsController(std::move(settingsController)),
      m_spinner(new UpdateSpinnerView),
      m_options(new PopoverOptionsButton([this](QWidget *menuParent) { return makeOptionsMenu(menuParent); })) {
    setFixedHeight(headerHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(headerSpacing);
    auto *logo = new TemplateSymbol(Images::logoFull(), headerLogoSize, QStringLiteral("color-text-default"));
    logo->setAccessibleName(productName);
    layout->addSpacing(headerLogoPadding);
    layout->addWidget(logo);
    layout->addSpacing(headerLogoPadding);
    layout->addStretch();
    layout->addWidget(m_spinner);
    m_options->setObjectName(QStringLiteral("MenuBarPopUpDropdownButton"));
    m_options->setToolTip(LocalizedText::MenuBarPopoverMoreOptionsDropdownHint());
    m_options->setAccessibleName(LocalizedText::MenuBarPopoverMoreOptionsDropdownHint());
    layout->addWidget(m_options);
    m_updateMonitor->isCheckingForUpdates.subscribe(this, [this](bool checking) { m_spinner->setSpinning(checking); });
}

QMenu *MenuBarPopoverHeaderView::makeOptionsMenu(QWidget *parent) const {
    auto *menu = new QMenu(parent);
    menu->addAction(LocalizedText::MenuBarPopoverCheckForUpdates(), menu, [this] { checkForUpdates(); });
    menu->addAction(LocalizedText::MenuBarPopoverSectionFeedbackButtonSendFeedback(), menu, [this] { sendFeedback(); })
        ->setObjectName(QStringLiteral("MenuBarPopUpFeedbackButton"));
    menu->addAction(LocalizedText::MenuBarPopoverOpenSettings(), menu, [this] { openSettings(); })
        ->setObjectName(QStringLiteral("MenuBarPopUpSettingsButton"));
    menu->addSeparator();
    menu->addAction(replacingPlaceholder(LocalizedText::MenuBarPopoverQuit(), productName), menu, [this] { quit(); });
    return menu;
}

void MenuBarPopoverHeaderView::checkForUpdates() const {
    m_updateMonitor->checkForUpdatesAndWaitForDownload();
    trackHeaderEvent(TrackerEvent::clicked_check_updates);
}

void MenuBarPopoverHeaderView::sendFeedback() const {
    const std::optional<QUrl> survey = URL::desktopSurvey(QStringLiteral("Menu Bar Popover"));
    if (survey && Platform::Workspace::shared()->openUrl(*survey))
        trackHeaderEvent(TrackerEvent::opened_feedback_form);
}

void MenuBarPopoverHeaderView::openSettings() const {
    Platform::startOnMainActor([settings = m_settingsController]() -> QCoro::Task<void> {
        co_await settings->showSettings(SettingsTab::general);
    });
    trackHeaderEvent(TrackerEvent::opened_settings);
}

void MenuBarPopoverHeaderView::quit() const { showQuitApplicationAlert(TrackerContext::menu_bar_popover); }

}  // namespace Orthova
