#include "Orthova_for_Desktop/MenuBar/MBSettingsCardView.h"

#include "OVCore/TextField.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/MenuBar/MBPauseCheckingRowView.h"
#include "Orthova_for_Desktop/MenuBar/MBSwitchRowView.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarCardBackground.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarDivider.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Seams/ServerType.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/AssetColorLabel.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QVBoxLayout>

namespace Orthova {

namespace {
constexpr int settingsCardSpacing = 8;
constexpr int settingsCardTitleIndent = 8;
constexpr int settingsCardRowHeight = 20;

QCoro::Task<void> applyPickyModeToEngineFields(OVCore::CheckLevel level) {
    return Platform::JSActor::shared()->run([level] {
        for (const std::shared_ptr<OVCore::TextField> &field : OVCoreTextFields::shared()->textFields().items())
            field->setCheckLevel(level);
    });
}
}  // namespace

MBSettingsCardView::MBSettingsCardView(PauseCheckingViewModel &pauseCheckingViewModel, PopoverCardNeighbours neighbours,
                                       QWidget *parent)
    : QWidget(parent),
      m_neighbours(std::move(neighbours)),
      m_isAICursorEnabled(&AppGroupDefaults::hasAICursorEnabled, &AppGroupDefaults::setHasAICursorEnabled) {
    setObjectName(QStringLiteral("MBSettingsCardView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(settingsCardSpacing);
    auto *title = new AssetColorLabel(LocalizedText::MenuBarPopoverSectionGeneralTitle(), Font::semiBold14(),
                                      QStringLiteral("color-text-default"));
    title->setContentsMargins(settingsCardTitleIndent, 0, 0, 0);
    outer->addWidget(title);

    auto *card = new QWidget;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(settingsCardSpacing);
    const std::shared_ptr<AppGroupDefaults> store = AppGroupDefaults::shared();
    const auto followsKey = [store](const QString &key) {
        return [store, key](QObject *context, std::function<void()> changed) {
            return QObject::connect(&store->defaults(), &Platform::UserDefaults::valueChanged, context,
                                    [key, changed](const QString &changedKey) {
                                        if (changedKey == key)
                                            changed();
                                    });
        };
    };
    m_pickyRow = new MBSwitchRowView(Images::iconGlasses(), LocalizedText::MenuBarPopoverSectionGeneralTogglePicky(),
                                     LocalizedText::MenuBarPopoverSectionGeneralTogglePickySubLine(), false,
                                     Binding<bool>([store] { return store->globalPickyMode(); },
                                                   [this](const bool &enabled) { setGlobalPickyMode(enabled); },
                                                   followsKey(PreferenceKey::globalPickyMode)));
    column->addWidget(m_pickyRow);
    column->addWidget(menuBarDivider());
    // An unknown stored text counts as the cloud here.
    if (ServerType::fromRawValue(store->serverType()).value_or(ServerType::cloud) == ServerType::cloud) {
        m_aiCursorRow = new MBSwitchRowView(
            Images::iconParaphrase(), LocalizedText::MenuBarPopoverSectionGeneralToggleParaphrasing(),
            LocalizedText::MenuBarPopoverSectionGeneralToggleParaphrasingSubLine(), false,
            Binding<bool>([this] { return m_isAICursorEnabled.value(); },
                          [this](const bool &enabled) { setAICursorEnabled(enabled); },
                          [](QObject *, std::function<void()>) { return QMetaObject::Connection(); }));
        column->addWidget(m_aiCursorRow);
        column->addWidget(menuBarDivider());
    }
    column->addWidget(new MBPauseCheckingRowView(pauseCheckingViewModel, settingsCardRowHeight));
    outer->addWidget(menuBarCardBackground(card));
}

void MBSettingsCardView::setGlobalPickyMode(bool enabled) {
    const std::shared_ptr<AppGroupDefaults> store = AppGroupDefaults::shared();
    store->setGlobalPickyMode(enabled);
    const bool stored = store->globalPickyMode();
    Platform::startOnMainActor([stored, neighbours = m_neighbours]() -> QCoro::Task<void> {
        co_await applyPickyModeToEngineFields(stored ? OVCore::CheckLevel::picky : OVCore::CheckLevel::hiddenPicky);
        if (!neighbours.checker->isCheckingEnabled())
            co_return;
        const std::optional<AXMonitor::Focus> focus = neighbours.monitor->focus.value();
        co_await CheckerTasks::shared()->checkText(focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt,
                                                   true);
    });
    Tracker::shared()->updateUserProperties();
}

void MBSettingsCardView::setAICursorEnabled(bool enabled) {
    m_isAICursorEnabled.set(enabled);
    Tracker::shared()->updateUserProperties();
}

}  // namespace Orthova
