// The one-time hints under the menu-bar item: which hint an application brings, the stored
// dates, where the panel stands and when it goes, over a simulated status item on the virtual
// clock.
#include "MenuBarFakes.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/TermsUpdateJuly2026.h"
#include "Orthova_for_Desktop/MenuBar/DesktopMenuBarExtraController.h"
#include "Orthova_for_Desktop/MenuBar/DesktopMenuBarHintController.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarHintView.h"
#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/UIKit/FloatingPanel.h"
#include "Orthova_for_Desktop/UIKit/Line.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/StatusItem/Simulated/SimulatedStatusItem.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/Workspace/Simulated/SimulatedApplicationLocator.h"
#include "support/LogCapture.h"
#include "support/TemporarySettings.h"
#include "support/TextFit.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;
using Platform::ScopedService;

namespace {

struct HintEvent {
    TrackerEvent event;
    std::optional<TrackerContext> context;
    Tracker::EventType type;
    std::optional<QString> appID;
    QVariantMap properties;
};

class MenuBarHints : public TemporarySettings<> {
protected:
    MenuBarHints() : TemporarySettings(QStringLiteral("test.menu-bar-hints")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        installStore.emplace(AppGroupDefaults::slot(), store);
        store->setShowFloatingWidget(false);
        ON_CALL(*tracker, trackAmplitudeEvent)
            .WillByDefault([this](TrackerEvent event, std::optional<TrackerContext> context, bool,
                                  Tracker::EventType type, std::optional<QString> appID, QVariant,
                                  QVariantMap properties) {
                events.push_back({event, context, type, std::move(appID), std::move(properties)});
            });
    }
    void TearDown() override {
        hints.reset();
        installHints.reset();
        menuBar.reset();
        installMenuBar.reset();
        // The notice's fetch holds the tracker until its refused connection is reported.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return tracker.use_count() <= 2; }));
    }

    // The menu-bar item and the hints over it, as the program installs them.
    void start() {
        menuBar = std::make_shared<DesktopMenuBarExtraController>(DesktopMenuBarExtraController::Neighbours{
            .checker = checker, .monitor = monitor, .account = account, .updates = updates});
        installMenuBar.emplace(MenuBarExtraController::slot(), menuBar);
        // In the tray, with room to its right.
        item().frame = QRect(1000, 3, 22, 22);
        hints = std::make_shared<DesktopMenuBarHintController>(menuBar);
        installHints.emplace(MenuBarHintController::slot(), hints);
        settle();
    }
    // Runs what was queued on the main actor: the start of the close task.
    static void settle() {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }
    Platform::SimulatedStatusItem &item() { return *statusItems->last; }
    bool hintShown() const { return hints->window().isVisible(); }
    QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(clock->wallNowMilliseconds()); }

    std::vector<HintEvent> events;
    std::optional<ScopedService<AppGroupDefaults>> installStore;
    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<InMemoryCrashReporter> reporter = std::make_shared<InMemoryCrashReporter>();
    ScopedService<CrashReporter> installReporter{CrashReporter::slot(), reporter};
    std::shared_ptr<QuietChecker> checker = std::make_shared<QuietChecker>();
    ScopedService<Checker> installChecker{Checker::slot(), checker};
    std::shared_ptr<CountingAXMonitor> monitor = std::make_shared<CountingAXMonitor>();
    ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    std::shared_ptr<CountingAccountController> account = std::make_shared<CountingAccountController>();
    ScopedService<AccountController> installAccount{AccountController::slot(), account};
    std::shared_ptr<Platform::SimulatedStatusItemFactory> statusItems =
        std::make_shared<Platform::SimulatedStatusItemFactory>();
    ScopedService<Platform::StatusItemFactory> installItems{Platform::StatusItemFactory::slot(), statusItems};
    std::shared_ptr<Platform::SimulatedScreens> screens =
        Platform::SimulatedScreens::withGeometries({{0, 0, 1920, 1080}});
    ScopedService<Platform::ScreenSource> installScreens{Platform::ScreenSource::slot(), screens};
    std::shared_ptr<UpdateController> updates = UpdateController::makeStandIn();
    ScopedService<UpdateController> installUpdates{UpdateController::slot(), updates};
    std::shared_ptr<Platform::SimulatedApplicationLocator> applications =
        std::make_shared<Platform::SimulatedApplicationLocator>();
    ScopedService<Platform::ApplicationLocator> installApplications{Platform::ApplicationLocator::slot(), applications};
    // A notice whose window is never fetched: nothing listens there.
    ScopedService<TermsUpdateJuly2026> installTerms{
        TermsUpdateJuly2026::slot(),
        std::make_shared<TermsUpdateJuly2026>(QUrl(QStringLiteral("http://127.0.0.1:9/")))};
    std::shared_ptr<DesktopMenuBarExtraController> menuBar;
    std::optional<ScopedService<MenuBarExtraController>> installMenuBar;
    std::shared_ptr<DesktopMenuBarHintController> hints;
    std::optional<ScopedService<MenuBarHintController>> installHints;
};

TEST_F(MenuBarHints, EachApplicationBringsItsHintOnceAndStoresTheDateUnderItsKey) {
    struct Row {
        const char *bundleID;
        const char *dateKey;
        const char *title;
        const char *subtitle;
        const char *trackingId;
    };
    const Row rows[] = {
        {"com.apple.Safari", "safariExtensionHintLastShown", "Use Orthova in Safari",
         "Check your texts on websites too.", "safari_extension_hint"},
        {"com.google.Chrome", "chromeExtensionHintLastShown", "Use Orthova in Chrome",
         "Check your texts on websites too.", "chrome_extension_hint"},
        {"org.mozilla.firefox", "firefoxExtensionHintLastShown", "Use Orthova in Firefox",
         "Check your texts on websites too.", "safari_extension_hint"},
        {"com.apple.iWork.Pages", "enablePagesHintLastShown", "Enable checking in Pages",
         "Check your documents in Pages.", "pages_is_here"},
        {"ru.keepcoder.Telegram", "enableTelegramHintLastShown", "Enable checking in Telegram",
         "Check your messages in Telegram.", "telegram_is_here"},
        {"net.whatsapp.WhatsApp", "enableWhatsAppHintLastShown", "Enable checking in WhatsApp",
         "Check your messages in WhatsApp.", "whatsapp_is_here"},
        {"com.microsoft.Outlook", "enableOutlookHintLastShown", "Enable checking in Outlook",
         "Write better e-mails in Outlook.", "outlook_is_here"},
        {"com.literatureandlatte.scrivener3", "enableScrivenerHintLastShown", "Enable checking in Scrivener",
         "Check your manuscripts in Scrivener.", "scrivener_is_here"},
    };
    start();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.bundleID);
        const QString bundleID = QString::fromLatin1(row.bundleID);
        events.clear();
        hints->hint().lineOffsetX.set(33);
        hints->showHintIfNeeded(bundleID);
        EXPECT_TRUE(hintShown());
        EXPECT_EQ(hints->hint().title.value(), QString::fromUtf8(row.title));
        EXPECT_EQ(hints->hint().subtitle.value(), QString::fromUtf8(row.subtitle));
        EXPECT_EQ(hints->hint().trackingId.value(), QString::fromLatin1(row.trackingId));
        EXPECT_EQ(hints->hint().lineOffsetX.value(), 0);
        EXPECT_EQ(hints->hint().icon.value(), std::nullopt);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].event, TrackerEvent::shown_enable_app_hint);
        EXPECT_EQ(events[0].context, TrackerContext::menu_bar_hint);
        EXPECT_EQ(events[0].type, Tracker::EventType::system);
        EXPECT_EQ(events[0].appID, bundleID);
        EXPECT_EQ(events[0].properties, (QVariantMap{{QStringLiteral("tracking_id"), row.trackingId}}));
        EXPECT_EQ(store->defaults().dateForKey(QString::fromLatin1(row.dateKey)), now());

        // Never again, once its date is stored.
        hints->hideHint();
        clock->advance(1h);
        hints->showHintIfNeeded(bundleID);
        EXPECT_FALSE(hintShown());
        EXPECT_EQ(events.size(), 1u);
    }
}

TEST_F(MenuBarHints, ThePagesIdsShareADateOtherIdsDoNothingAndANonDateCountsAsNeverShown) {
    start();
    hints->showHintIfNeeded(QStringLiteral("com.apple.iWork.Pages"));
    hints->hideHint();
    for (const char *bundleID : {"com.apple.Pages", "com.apple.safari", "COM.GOOGLE.CHROME", "org.example.Writer", ""})
        hints->showHintIfNeeded(QString::fromLatin1(bundleID));
    EXPECT_FALSE(hintShown());
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(store->safariExtensionHintLastShown(), std::nullopt);

    store->defaults().setObject(QStringLiteral("chromeExtensionHintLastShown"), QStringLiteral("yesterday"));
    hints->showHintIfNeeded(QStringLiteral("com.google.Chrome"));
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(store->chromeExtensionHintLastShown(), now());
}

TEST_F(MenuBarHints, TheHintCarriesTheApplicationsIconWhenItHasOne) {
    applications->install(QStringLiteral("ru.keepcoder.Telegram"),
                          {.name = QStringLiteral("Telegram"), .path = QCoreApplication::applicationFilePath()});
    start();
    hints->showHintIfNeeded(QStringLiteral("ru.keepcoder.Telegram"));
    EXPECT_NE(hints->hint().icon.value(), std::nullopt);
}

TEST_F(MenuBarHints, ThePanelHangsUnderTheItemKeepsOffTheRightEdgeAndStandsAboveAnItemAtTheBottom) {
    struct Case {
        const char *name;
        QRect item;
        qreal lineOffsetX;
        bool pointsDown;
    };
    start();
    for (const Case &example : {
             Case{"no-overflow", QRect(1000, 3, 22, 22), 0, false},
             Case{"right-overflow", QRect(1880, 3, 22, 22), 1891 - 20 + 280 + 20 - 1920, false},
             Case{"lower-half", QRect(1000, 1055, 22, 22), 0, true},
         }) {
        SCOPED_TRACE(example.name);
        item().frame = example.item;
        hints->hint().lineOffsetX.set(0);
        hints->showHint(TrackerEvent::shown_enable_app_hint, std::nullopt);
        const QRect panel = hints->window().geometry();
        EXPECT_EQ(hints->hint().lineOffsetX.value(), example.lineOffsetX);
        EXPECT_EQ(panel.width(), MenuBarHintView::hintWidth);
        EXPECT_LE(panel.x() + panel.width(), 1920 - 20);
        // The line stands under the item's centre, pointing at it.
        EXPECT_EQ(panel.x() + hints->hintView().lineX(), example.item.x() + example.item.width() / 2);
        const QPoint line = hints->hintView().line()->mapTo(&hints->window(), QPoint(0, 0));
        if (example.pointsDown) {
            EXPECT_EQ(panel.y() + panel.height(), example.item.y() + example.item.height());
            EXPECT_EQ(line.y() + MenuBarHintView::lineHeight, panel.height());
        } else {
            EXPECT_EQ(panel.y(), example.item.y());
            EXPECT_EQ(line.y(), 0);
        }
        TestSupport::saveRender(hints->window(),
                                QStringLiteral("menu-bar/hint-panel-%1.png").arg(QString::fromLatin1(example.name)));
    }
}

TEST_F(MenuBarHints, AHintClosesTwentySecondsAfterItsLatestShowingOrAtTheCloseButton) {
    start();
    hints->showHintIfNeeded(QStringLiteral("com.apple.Safari"));
    settle();
    clock->advance(10s);
    // Another caller fills the model and shows it again.
    hints->hint().title.set(QStringLiteral("Welcome"));
    hints->showHint(TrackerEvent::shown_enable_app_hint, std::nullopt);
    settle();
    clock->advance(19s);
    EXPECT_TRUE(hintShown());
    clock->advance(1s);
    EXPECT_FALSE(hintShown());

    hints->showHintIfNeeded(QStringLiteral("com.google.Chrome"));
    settle();
    clock->advance(5s);
    events.clear();
    hints->hintView().closeButton()->click();
    EXPECT_FALSE(hintShown());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, TrackerEvent::closed_hint);
    EXPECT_EQ(events[0].properties, (QVariantMap{{QStringLiteral("tracking_id"), "chrome_extension_hint"}}));
    // The withdrawn close does not take away a hint shown later by hand.
    hints->window().show();
    clock->advance(20s);
    EXPECT_TRUE(hintShown());
}

TEST_F(MenuBarHints, WithTheItemHiddenThePanelStaysHiddenTheFailureIsReportedAndTheHintCountsAsShown) {
    store->setShowMenuBarExtrasIcon(false);
    LogCapture log({.category = QStringLiteral("MenuBarHintController")});
    start();
    hints->showHintIfNeeded(QStringLiteral("com.google.Chrome"));
    EXPECT_FALSE(hintShown());
    EXPECT_EQ(log.lines(), QStringList{"updateHintPosition() > Could not get menu bar extra frame"});
    const auto captures = reporter->captures();
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0].text, "NoMenuBarExtra");
    EXPECT_EQ(captures[0].scope.contexts().value("Error").value("Summary"), "MenuBarHint could not find MenuBarExtra");
    EXPECT_TRUE(captures[0].scope.contexts().value("Error").value("Location").endsWith(" updateHintPosition()"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, TrackerEvent::shown_enable_app_hint);
    EXPECT_EQ(store->chromeExtensionHintLastShown(), now());
}

TEST_F(MenuBarHints, AClickOnTheHintOpensThePopoverAndTakesTheHintAway) {
    start();
    menuBar->setup();
    monitor->focusOn(QStringLiteral("com.apple.Safari"));
    hints->showHintIfNeeded(QStringLiteral("com.apple.Safari"));
    ASSERT_TRUE(hintShown());
    events.clear();
    hints->hintView().handleTap();
    EXPECT_TRUE(menuBar->popover().isShown());
    EXPECT_FALSE(hintShown());
    ASSERT_GE(events.size(), 1u);
    EXPECT_EQ(events[0].event, TrackerEvent::clicked_hint);
    EXPECT_EQ(events[0].appID, QStringLiteral("com.apple.Safari"));
    menuBar->closePopover();
}

// The panel is sized from what its texts need at the font and scale of the desktop: the two lines
// of the ready hint, the second wrapped, with every descender.
class MenuBarHintTextFit : public MenuBarHints {};

TEST_F(MenuBarHintTextFit, TheReadyHintShowsAllOfItsTitleAndSubtitle) {
    start();
    for (const qreal fontFactor : {1.0, 1.25}) {
        SCOPED_TRACE(fontFactor);
        const TestSupport::ScopedLargerFont font(fontFactor);
        hints->hint().title.set(replacingPlaceholder(LocalizedText::MenuBarHintReadyTitle(), productName));
        hints->hint().subtitle.set(LocalizedText::MenuBarHintReadySubtitle());
        hints->showHint(TrackerEvent::shown_onboarding_complete_hint, std::nullopt);
        settle();
        EXPECT_EQ(TestSupport::clippedTexts(hints->window()), "");
        TestSupport::saveRender(
            hints->window(),
            QStringLiteral("menu-bar/hint-ready-%1-%2.png").arg(hints->window().devicePixelRatioF()).arg(fontFactor));
    }
}

TEST(MenuBarHintTextFitAtScale, OneAndAHalf) {
    EXPECT_EQ(TestSupport::runSuiteAtScale(QStringLiteral("MenuBarHintTextFit"), 1.5), 0);
}

}  // namespace
