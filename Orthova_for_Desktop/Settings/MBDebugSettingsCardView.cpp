#include "Orthova_for_Desktop/Settings/MBDebugSettingsCardView.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"
#include "Orthova_for_Desktop/MenuBar/MBButtonRowView.h"
#include "Orthova_for_Desktop/MenuBar/MBSwitchRowView.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarDivider.h"
#include "Orthova_for_Desktop/MenuBar/PopoverCards.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Settings/DebugWindowController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int debugCardSpacing = 8;
constexpr int debugCardTitleIndent = 8;
const QString appInstallEventKey = QStringLiteral("flutter.APP_INSTALL_EVENT");

// Hears of changes to any of the keys in the shared suite.
Binding<bool>::Subscriber followingDebugKeys(QStringList keys) {
    return [keys](QObject *context, std::function<void()> changed) {
        return QObject::connect(&AppGroupDefaults::shared()->defaults(), &Platform::UserDefaults::valueChanged, context,
                                [keys, changed](const QString &key) {
                                    if (keys.contains(key))
                                        changed();
                                });
    };
}
}  // namespace

MBDebugSettingsCardView::MBDebugSettingsCardView(Platform::UserDefaults &standardDefaults, QWidget *parent)
    : QWidget(parent), m_standardDefaults(standardDefaults) {
    setObjectName(QStringLiteral("MBDebugSettingsCardView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(debugCardSpacing);
    auto *title = new AssetColorLabel(LocalizedText::MenuBarPopoverSectionDebugTitle(), Font::semiBold14(),
                                      QStringLiteral("color-text-default"));
    title->setContentsMargins(debugCardTitleIndent, 0, 0, 0);
    outer->addWidget(title);

    auto *card = new QWidget;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(debugCardSpacing);
    column->addWidget(
        new MBButtonRowView(Images::iconSettings(), QStringLiteral("Show debug inspector"), showInspector));
    column->addWidget(menuBarDivider());
    m_enableAllApps = new MBSwitchRowView(
        Images::iconSettings(), LocalizedText::MenuBarPopoverSectionDebugEnableAllApps(), std::nullopt, false,
        Binding<bool>([] { return AppGroupDefaults::shared()->debugEnableAllApps(); },
                      [](const bool &on) { AppGroupDefaults::shared()->setDebugEnableAllApps(on); },
                      followingDebugKeys({PreferenceKey::debugEnableAllApps})));
    column->addWidget(m_enableAllApps);
    column->addWidget(menuBarDivider());
    m_outlines = new MBSwitchRowView(
        Images::iconSettings(), LocalizedText::MenuBarPopoverSectionDebugToggleShowViewOutlines(), std::nullopt, false,
        Binding<bool>(
            viewOutlines, [](const bool &on) { setViewOutlines(on); },
            followingDebugKeys({PreferenceKey::debugViewOutlines, PreferenceKey::debugShowWidgetBounds})));
    column->addWidget(m_outlines);
    column->addWidget(menuBarDivider());
    m_analytics = new MBSwitchRowView(Images::iconSettings(), QStringLiteral("Disable Amplitude"), std::nullopt, false,
                                      Binding<bool>([] { return AppGroupDefaults::shared()->debugDisableAmplitude(); },
                                                    [](const bool &disabled) { setAnalyticsDisabled(disabled); },
                                                    followingDebugKeys({PreferenceKey::debugDisableAmplitude})));
    column->addWidget(m_analytics);
    column->addWidget(menuBarDivider());
    column->addWidget(new MBButtonRowView(Images::iconBin(),
                                          LocalizedText::MenuBarPopoverSectionDebugButtonClearUserDefaults(),
                                          [this] { clearUserDefaults(); }));
    outer->addWidget(menuBarCardBackground(card));
}

void MBDebugSettingsCardView::showInspector() { InspectorController::shared()->showInspector(); }

bool MBDebugSettingsCardView::viewOutlines() {
    const std::shared_ptr<AppGroupDefaults> store = AppGroupDefaults::shared();
    return store->debugViewOutlines() || store->debugShowWidgetBounds();
}

void MBDebugSettingsCardView::setViewOutlines(bool on) {
    const std::shared_ptr<AppGroupDefaults> store = AppGroupDefaults::shared();
    store->setDebugViewOutlines(on);
    store->setDebugShowWidgetBounds(on);
    // Subscribers hear nothing for an equal value.
    setIfDifferent(WidgetState::shared()->showDebugBounds, on);
}

void MBDebugSettingsCardView::setAnalyticsDisabled(bool disabled) {
    AppGroupDefaults::shared()->setDebugDisableAmplitude(disabled);
    if (disabled)
        Tracker::shared()->disableTracking();
    else
        Tracker::shared()->enableTracking();
}

void MBDebugSettingsCardView::clearUserDefaults() {
    UserAccountStore::shared()->clearCredentials();
    AppGroupDefaults::shared()->defaults().removePersistentDomain();
    m_standardDefaults.setObject(appInstallEventKey, false);
}

void registerDebugSettingsCard(PopoverCards &cards) {
    cards.registerFactory(PopoverCardKind::debugSettings, [](const PopoverSlot &, const PopoverCardContext &) {
        return new MBDebugSettingsCardView(standardUserDefaults());
    });
}

}  // namespace Orthova
