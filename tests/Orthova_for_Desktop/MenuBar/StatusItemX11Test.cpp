// The menu-bar item on a real X server: the fallback button where no tray runs, and an XEmbed
// tray (trayer) where one does; the popover opens beside either and closes as a popup does.
#include "MenuBarFakes.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/TermsUpdateJuly2026.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/MenuBar/DesktopMenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Orthova_for_Desktop/Utilities/RotationEffect.h"
#include "Platform/GlobalEvents/X11/X11GlobalEvents.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/StatusItem/Window/WindowStatusItem.h"
#include "support/ChildProcess.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/FakeStatusNotifierWatcher.h"
#include "support/RunTask.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWindow>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orthova;
using Platform::ScopedService;
using testing::NiceMock;
using TestSupport::waitFor;

namespace {

bool requireStatusItemPrograms() {
    return TestSupport::requireDesktopPrograms() &&
           TestSupport::requirePrograms({QStringLiteral("xdotool"), QStringLiteral("trayer")});
}

TEST(StatusItemX11, TheFallbackButtonOpensAndClosesThePopover) {
    if (!requireStatusItemPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("FallbackButtonOnX11")), 0);
}

TEST(StatusItemX11, AnXEmbedTrayAnchorsThePopover) {
    if (!requireStatusItemPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("XEmbedTrayOnX11")), 0);
}

TEST(StatusItemX11, AStatusNotifierHostActivatesThePopoverAtThePointer) {
    if (!requireStatusItemPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("StatusNotifierOnX11")), 0);
}

bool xdotool(const QStringList &arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0; }

bool clickAt(QPoint point) {
    return xdotool({"mousemove", QString::number(point.x()), QString::number(point.y()), "click", "1"});
}

class StatusItemOnX11 : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        AppGroupDefaults::shared()->setShowFloatingWidget(false);
        globalEvents = Platform::X11GlobalEvents::create();
        ASSERT_TRUE(globalEvents);
        installEvents.emplace(Platform::GlobalEventMonitor::slot(), globalEvents);
    }
    void TearDown() override {
        controller.reset();
        // The notice's fetch holds the tracker until its refused connection is reported.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return tracker.use_count() <= 2; }));
        TestSupport::stopProcess(tray);
    }

    // Over the checker in its slot, which a case may replace before.
    void makeController() {
        controller = std::make_shared<DesktopMenuBarExtraController>(DesktopMenuBarExtraController::Neighbours{
            .checker = Checker::shared(), .monitor = monitor, .account = account, .updates = updates});
        controller->setup();
    }
    bool popoverShown() const { return controller->popover().isShown(); }
    // Whether the popover stays closed for a while.
    bool staysClosed() const {
        return !waitFor([&] { return popoverShown(); }, 700);
    }
    void saveScreen(const QString &name) {
        TestSupport::saveRender(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                                QStringLiteral("menu-bar/%1.png").arg(name));
    }

    std::shared_ptr<Platform::X11GlobalEvents> globalEvents;
    std::optional<ScopedService<Platform::GlobalEventMonitor>> installEvents;
    std::shared_ptr<CountingAXMonitor> monitor = std::make_shared<CountingAXMonitor>();
    std::shared_ptr<NiceMock<MockTracker>> tracker = std::make_shared<NiceMock<MockTracker>>();
    std::shared_ptr<CountingAccountController> account = std::make_shared<CountingAccountController>();
    std::shared_ptr<CountingHints> hints = std::make_shared<CountingHints>();
    std::shared_ptr<UpdateController> updates = UpdateController::makeStandIn();
    ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    ScopedService<AccountController> installAccount{AccountController::slot(), account};
    ScopedService<MenuBarHintController> installHints{MenuBarHintController::slot(), hints};
    ScopedService<TermsUpdateJuly2026> installTerms{
        TermsUpdateJuly2026::slot(),
        std::make_shared<TermsUpdateJuly2026>(QUrl(QStringLiteral("http://127.0.0.1:9/")))};
    QProcess tray;
    std::shared_ptr<DesktopMenuBarExtraController> controller;
};

// Each in a session of its own: Qt asks once whether a tray exists.
class FallbackButtonOnX11 : public StatusItemOnX11 {};
TESTSUPPORT_CHILD_CASES("FallbackButtonOnX11.*");
class XEmbedTrayOnX11 : public StatusItemOnX11 {};
TESTSUPPORT_CHILD_CASES("XEmbedTrayOnX11.*");
class StatusNotifierOnX11 : public StatusItemOnX11 {};
TESTSUPPORT_CHILD_CASES("StatusNotifierOnX11.*");

// The tooltip's title of the item at service, as a host reads it.
QString toolTipTitle(const QString &service) {
    QDBusMessage get =
        QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("ToolTip");
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(get);
    if (!waitFor([&] { return pending.isFinished(); }) || pending.isError())
        return {};
    const QDBusArgument toolTip =
        pending.reply().arguments().value(0).value<QDBusVariant>().variant().value<QDBusArgument>();
    QString iconName, title, description;
    toolTip.beginStructure();
    toolTip >> iconName;
    toolTip.beginArray();
    while (!toolTip.atEnd()) {
        int width = 0, height = 0;
        QByteArray pixels;
        toolTip.beginStructure();
        toolTip >> width >> height >> pixels;
        toolTip.endStructure();
    }
    toolTip.endArray();
    toolTip >> title >> description;
    toolTip.endStructure();
    return title.isEmpty() ? description : title;
}

TEST_F(FallbackButtonOnX11, OpensBelowItAndClosesLikeAPopup) {
    const auto checker = std::make_shared<QuietChecker>();
    const ScopedService<Checker> installChecker(Checker::slot(), checker);
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    makeController();
    ASSERT_EQ(controller->statusItem()->kind(), Platform::StatusItem::Kind::window);
    QWidget &button = static_cast<Platform::WindowStatusItem *>(controller->statusItem())->button();
    ASSERT_TRUE(waitFor([&] { return button.isVisible() && button.windowHandle()->isExposed(); }));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame(screen.right() + 1 - 28, screen.top(), 28, 28);
    // Qt may have taken the frame from the manager's frame window while it was still 1 × 1;
    // the item's own frame must not follow that.
    EXPECT_TRUE(waitFor([&] { return controller->statusItem()->geometry() == frame; }));
    EXPECT_EQ(button.objectName(), "OrthovaMenuBarExtraButton");
    EXPECT_TRUE(button.accessibleName().startsWith(u"Orthova: ")) << button.accessibleName().toStdString();

    // While a check runs, the ring turns over the button.
    const auto *ring = button.findChild<MenuBarLoadingView *>();
    ASSERT_TRUE(ring);
    checker->status.set(Checker::Status::Case::checking);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_TRUE(waitFor([&] { return RotationEffect::of(const_cast<MenuBarLoadingView *>(ring)).angle() > 0; }));
    TestSupport::saveRender(QGuiApplication::primaryScreen()->grabWindow(0, button.x() - 4, 0, 36, 36).toImage(),
                            QStringLiteral("menu-bar/fallback-checking.png"));
    checker->status.set(Checker::Status::Case::done);
    EXPECT_FALSE(ring->isVisible());

    ASSERT_TRUE(clickAt(frame.center()));
    ASSERT_TRUE(waitFor([&] { return popoverShown(); })) << "a click on the button opens the popover";
    PopoverWindow &popover = controller->popoverWindow();
    ASSERT_TRUE(waitFor([&] { return popover.windowHandle()->isExposed(); }));
    // Below the button, kept inside the screen at the right, at the size of its column.
    EXPECT_EQ(popover.geometry(),
              QRect(QPoint(screen.right() + 1 - 380, frame.bottom() + 1), popover.content()->size()));
    EXPECT_EQ(popover.width(), 380);
    saveScreen(QStringLiteral("fallback-open"));

    ASSERT_TRUE(clickAt({200, 700}));
    EXPECT_TRUE(waitFor([&] { return !popoverShown(); })) << "an outside click closes it";

    ASSERT_TRUE(clickAt(frame.center()));
    ASSERT_TRUE(waitFor([&] { return popoverShown() && popover.windowHandle()->isExposed(); }));
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    EXPECT_TRUE(waitFor([&] { return !popoverShown(); })) << "Escape closes it, since the popup has the keyboard";

    ASSERT_TRUE(clickAt(frame.center()));
    ASSERT_TRUE(waitFor([&] { return popoverShown(); }));
    ASSERT_TRUE(waitFor([&] { return popover.windowHandle()->isExposed(); }));
    ASSERT_TRUE(clickAt(frame.center()));
    EXPECT_TRUE(waitFor([&] { return !popoverShown(); })) << "a click on the button closes it";
    EXPECT_TRUE(staysClosed()) << "the closing click is not replayed to the button";
    saveScreen(QStringLiteral("fallback-closed"));
}

TEST_F(XEmbedTrayOnX11, AnchorsThePopoverAtTheIcon) {
    tray.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tray.start(QStringLiteral("trayer"),
               {"--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24", "--SetDockType",
                "true", "--SetPartialStrut", "true", "--transparent", "false", "--tint", "0x404040"});
    ASSERT_TRUE(waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); })) << "trayer never took the tray";
    makeController();
    ASSERT_EQ(controller->statusItem()->kind(), Platform::StatusItem::Kind::tray);
    // Until trayer has taken it in, the icon is a window of its own at the origin; then the
    // tray lays it out.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::optional<QRect> settled;
    int stableReads = 0;
    ASSERT_TRUE(waitFor([&] {
        const std::optional<QRect> frame = controller->statusItem()->geometry();
        stableReads = frame && frame == settled ? stableReads + 1 : 0;
        settled = frame;
        return frame && frame->x() > screen.center().x() && screen.contains(*frame) && stableReads >= 20;
    })) << "the icon was never embedded in the tray at the right";
    const QRect icon = *controller->statusItem()->geometry();
    EXPECT_EQ(controller->statusButtonScreenFrame(), icon);
    // The tray's icon is Qt's window: it carries the item's title and label for a screen reader.
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == u"QSystemTrayIconSys" && window->isVisible()) {
            EXPECT_TRUE(window->accessibleName().startsWith(u"Orthova: ")) << window->accessibleName().toStdString();
        }
    }
    saveScreen(QStringLiteral("tray-closed"));

    ASSERT_TRUE(clickAt(icon.center()));
    ASSERT_TRUE(waitFor([&] { return popoverShown(); })) << "a click on the tray icon opens the popover";
    PopoverWindow &popover = controller->popoverWindow();
    ASSERT_TRUE(waitFor([&] { return popover.windowHandle()->isExposed(); }));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(popover.pos().y(), std::max(icon.bottom() + 1, available.top()));
    EXPECT_EQ(popover.pos().x(), std::min(icon.x() + icon.width() / 2 - 190, available.right() + 1 - 380));
    saveScreen(QStringLiteral("tray-open"));

    ASSERT_TRUE(clickAt(icon.center()));
    EXPECT_TRUE(waitFor([&] { return !popoverShown(); }));
    EXPECT_TRUE(staysClosed());
}

TEST_F(StatusNotifierOnX11, ActivateOpensThePopoverWhereThePointerIs) {
    TestSupport::FakeStatusNotifierWatcher watcher;
    ASSERT_TRUE(watcher.start());
    const auto checker = std::make_shared<QuietChecker>();
    const ScopedService<Checker> installChecker(Checker::slot(), checker);
    makeController();
    ASSERT_EQ(controller->statusItem()->kind(), Platform::StatusItem::Kind::tray);
    const QString item = watcher.waitForItem();
    ASSERT_FALSE(item.isEmpty()) << "the icon never registered with the watcher";
    // A StatusNotifier host says nothing of where the icon is.
    EXPECT_EQ(controller->statusItem()->geometry(), std::nullopt);

    ASSERT_TRUE(waitFor([&] { return toolTipTitle(item) == "Done"; })) << toolTipTitle(item).toStdString();
    checker->status.set(Checker::Status::proposals({.grammar = 4}, {}));
    EXPECT_TRUE(waitFor([&] { return toolTipTitle(item) == "Matches"; })) << toolTipTitle(item).toStdString();

    ASSERT_TRUE(xdotool({"mousemove", "700", "300"}));
    ASSERT_TRUE(waitFor([&] { return globalEvents->mouseLocation().toPoint() == QPoint(700, 300); }));
    QDBusMessage activate =
        QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                       QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
    activate << 700 << 300;
    QDBusConnection::sessionBus().asyncCall(activate);
    ASSERT_TRUE(waitFor([&] { return popoverShown(); })) << "Activate opens the popover";
    PopoverWindow &popover = controller->popoverWindow();
    ASSERT_TRUE(waitFor([&] { return popover.windowHandle()->isExposed(); }));
    // Under a 22 × 22 square on the pointer.
    EXPECT_EQ(popover.pos(), QPoint(700 - 190, 311));
    saveScreen(QStringLiteral("status-notifier-open"));
    controller->closePopover();
}

}  // namespace
