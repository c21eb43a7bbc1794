// The popover's debug card: the outlines and analytics switches, and the wipe of the settings.
#include "../MemoryAccountStore.h"
#include "../MockTracker.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"
#include "Orthova_for_Desktop/MenuBar/MBSwitchRowView.h"
#include "Orthova_for_Desktop/MenuBar/PauseCheckingViewModel.h"
#include "Orthova_for_Desktop/MenuBar/PopoverCards.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Settings/DebugWindowController.h"
#include "Orthova_for_Desktop/Settings/MBDebugSettingsCardView.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/TemporarySettings.h"
#include "support/ViewRender.h"

#include <QCheckBox>
#include <QSignalSpy>

using namespace Orthova;
using Platform::ScopedService;

namespace {

class DebugCard : public TemporarySettings<> {
protected:
    DebugCard() : TemporarySettings(QStringLiteral("test.debug-card")) {}
    void SetUp() override {
        TemporarySettings::SetUp();
        installStore.emplace(AppGroupDefaults::slot(), store);
        auto opened = Platform::UserDefaults::open(QStringLiteral("test.debug-card.standard"));
        ASSERT_TRUE(opened);
        standard = std::move(*opened);
    }
    Platform::UserDefaults &suite() { return store->defaults(); }

    std::optional<ScopedService<AppGroupDefaults>> installStore;
    std::unique_ptr<Platform::UserDefaults> standard;
    std::shared_ptr<WidgetState> widget = WidgetState::makeStandIn();
    ScopedService<WidgetState> installWidget{WidgetState::slot(), widget};
    std::shared_ptr<testing::StrictMock<MockTracker>> tracker = std::make_shared<testing::StrictMock<MockTracker>>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<MemoryAccountStore> account = std::make_shared<MemoryAccountStore>();
    ScopedService<UserAccountStore> installAccount{UserAccountStore::slot(), account};
};

TEST_F(DebugCard, TheOutlinesSwitchReadsEitherKeyAndWritesBothThenTheWidgetOnlyOnChange) {
    suite().setObject(PreferenceKey::debugShowWidgetBounds, true);
    MBDebugSettingsCardView card(*standard);
    EXPECT_TRUE(card.outlinesRow()->toggle()->isChecked()) << "either key shows it on";

    int publications = 0;
    QObject context;
    widget->showDebugBounds.subscribe(&context, [&](const bool &) { ++publications; });
    publications = 0;
    card.outlinesRow()->toggle()->click();  // off
    EXPECT_FALSE(store->debugViewOutlines());
    EXPECT_FALSE(store->debugShowWidgetBounds());
    EXPECT_FALSE(widget->showDebugBounds.value());
    EXPECT_EQ(publications, 0) << "the widget's bounds were off already";

    card.outlinesRow()->toggle()->click();  // on
    EXPECT_TRUE(store->debugViewOutlines());
    EXPECT_TRUE(store->debugShowWidgetBounds());
    EXPECT_TRUE(widget->showDebugBounds.value());
    EXPECT_EQ(publications, 1);
}

TEST_F(DebugCard, TheAnalyticsSwitchStopsAndRestartsTrackingAtOnce) {
    MBDebugSettingsCardView card(*standard);
    {
        testing::InSequence order;
        EXPECT_CALL(*tracker, disableTracking()).WillOnce([&] { EXPECT_TRUE(store->debugDisableAmplitude()); });
        EXPECT_CALL(*tracker, enableTracking()).WillOnce([&] { EXPECT_FALSE(store->debugDisableAmplitude()); });
    }
    card.analyticsRow()->toggle()->click();
    EXPECT_TRUE(card.analyticsRow()->toggle()->isChecked());
    card.analyticsRow()->toggle()->click();
    EXPECT_FALSE(card.analyticsRow()->toggle()->isChecked());
}

TEST_F(DebugCard, ClearingEmptiesTheSuiteAndTheCredentialsForEveryReader) {
    account->setCredentials(QStringLiteral("token"), QStringLiteral("ada"), 7);
    store->setDebugMode(true);
    store->setEnabledApps(QStringList{"org.example.Writer"});
    store->setServerType(QStringLiteral("local"));
    // Another program's view of the same suite.
    auto other = Platform::UserDefaults::open(suite().suiteName());
    ASSERT_TRUE(other);
    ASSERT_TRUE((*other)->boolForKey(PreferenceKey::debugMode));
    QSignalSpy changes(&suite(), &Platform::UserDefaults::valueChanged);

    MBDebugSettingsCardView card(*standard);
    card.clearUserDefaults();

    EXPECT_EQ(account->clears, 1);
    EXPECT_FALSE(account->token());
    EXPECT_FALSE(store->debugMode());
    EXPECT_EQ(store->serverType(), QStringLiteral("cloud"));
    QStringList changedKeys;
    for (const QList<QVariant> &change : changes)
        changedKeys << change.at(0).toString();
    for (const QString &key : {PreferenceKey::debugMode, PreferenceKey::enabledApps, PreferenceKey::serverType})
        EXPECT_TRUE(changedKeys.contains(key)) << key.toStdString();
    EXPECT_EQ(standard->object(QStringLiteral("flutter.APP_INSTALL_EVENT")), QVariant(false));

    EXPECT_FALSE((*other)->boolForKey(PreferenceKey::debugMode));
    EXPECT_FALSE((*other)->contains(PreferenceKey::enabledApps));
    auto later = Platform::UserDefaults::open(suite().suiteName());
    ASSERT_TRUE(later);
    EXPECT_FALSE((*later)->contains(PreferenceKey::debugMode)) << "the file itself is empty";
}

TEST_F(DebugCard, FillsThePopoversDebugSlotAndOpensTheInspector) {
    const std::shared_ptr<PopoverCards> cards = PopoverCards::makeStandIn();
    registerDebugSettingsCard(*cards);
    PauseCheckingViewModel pause(Checker::shared(), AXMonitor::shared());
    const std::unique_ptr<QWidget> made(
        cards->make(PopoverSlot{PopoverCardKind::debugSettings}, PopoverCardContext{pause, [] {}, {}}));
    EXPECT_TRUE(dynamic_cast<MBDebugSettingsCardView *>(made.get()));

    const auto inspector = std::make_shared<InspectorController>(*standard);
    ScopedService<InspectorController> installInspector{InspectorController::slot(), inspector};
    MBDebugSettingsCardView::showInspector();
    ASSERT_TRUE(inspector->window());
    EXPECT_TRUE(inspector->window()->isVisible());
}

TEST_F(DebugCard, Renders) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance look(appearance);
        MBDebugSettingsCardView card(*standard);
        card.setFixedWidth(320);
        TestSupport::saveRender(
            card, appearance == Appearance::light ? "settings/debug-card-light.png" : "settings/debug-card-dark.png");
    }
}

}  // namespace
