#include "Orthova_for_Desktop/MonitoringTestDesktop.h"

#include "AccessibilityExtensions/AXUIElementTree.h"
#include "Orthova_for_Desktop/AXMonitoring/DesktopAXMonitor.h"
#include "Orthova_for_Desktop/Utilities/NotificationNames.h"
#include "Platform/Accessibility/FollowedApplications.h"
#include "Platform/Accessibility/Simulated/SimulatedWindowOrigins.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "support/WaitFor.h"

#include <QGuiApplication>
#include <QWindow>

using namespace Platform;
using namespace Orthova;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

class CountingPermissionDelegate : public PermissionDelegate {
public:
    QCoro::Task<void> restartUserEventMonitor() override {
        ++restarts;
        co_return;
    }
    int restarts = 0;
};

class AXMonitorTest : public MonitoringDesktop {
protected:
    // The monitor as the program makes and starts it, 100 ms on: it follows the frontmost
    // application.
    void startMonitor() {
        makeMonitor();
        monitor->start();
        advance(100ms);
    }
    // Made and watched; it follows nothing until it starts.
    void makeMonitor(DesktopAXMonitor::Neighbours neighbours = DesktopAXMonitor::Neighbours::installed()) {
        monitor = std::make_shared<DesktopAXMonitor>(std::move(neighbours));
        monitor->ownKeyWindowNumber = [this] { return keyWindow; };
        monitor->focus.subscribe(&receiver, [this](const std::optional<AXMonitor::Focus> &focus) {
            published << (focus ? focus->description() : QStringLiteral("nil"));
        });
        published.clear();
        connect(&*monitor, &AXMonitor::textChanged, &receiver, [this] { ++textChanges; });
        QObject::connect(&*monitor, &AXMonitor::windowMoved, &receiver, [this] { ++windowMoves; });
        QObject::connect(&*monitor, &AXMonitor::editorSizeChanged, &receiver, [this] { ++sizeChanges; });
    }
    // The same, without the permission at the switch, so that no observer adds notifications
    // of the host's own to those a test dispatches by hand.
    void startMonitorWithoutObservers() {
        desktop->setTrusted(false);
        startMonitor();
        desktop->setTrusted(true);
        monitor->updateFocus(AccessibilityExtensions::focusedElement());
        published.clear();
    }
    // The monitor goes first, then its pending pauses run out, so that no task outlives the test.
    void TearDown() override {
        monitor.reset();
        advance(std::chrono::minutes(1));
    }
    static void connect(AXMonitor *sender, void (AXMonitor::*signal)(), QObject *context, std::function<void()> slot) {
        QObject::connect(sender, signal, context, std::move(slot));
    }
    enum class TextArea {
        inWindow,
        outsideAnyWindow
    };
    // A host in front with a focused text area.
    Host frontHost(pid_t pid, const QString &bundleID, TextArea where = TextArea::inWindow) {
        Host host = launch(pid, bundleID);
        focused.emplace(
            add(where == TextArea::inWindow ? host.window : host.application, QStringLiteral("AXTextArea")));
        desktop->focusElement(*focused);
        desktop->activate(pid);
        return host;
    }
    std::optional<AXUIElement> focusElement() const {
        const auto focus = monitor->focus.value();
        return focus ? focus->element : std::nullopt;
    }
    void dispatch(const AXUIElement &element, const QString &name, int retries = 3) {
        monitor->receiveAXObserverNotification(nullptr, element, name, retries);
    }

    std::shared_ptr<FakeUserEventMonitor> input = std::make_shared<FakeUserEventMonitor>();
    ScopedService<UserEventMonitor> installInput{UserEventMonitor::slot(), input};
    std::shared_ptr<testing::NiceMock<MockInputDelegate>> delegate =
        std::make_shared<testing::NiceMock<MockInputDelegate>>();
    std::shared_ptr<DesktopAXMonitor> monitor;
    std::optional<AXUIElement> focused;
    std::optional<uint32_t> keyWindow;
    QObject receiver;
    QStringList published;
    int textChanges = 0;
    int windowMoves = 0;
    int sizeChanges = 0;
};

// --- Active application and permission ----------------------------------------------------

TEST_F(AXMonitorTest, FollowsTheFrontmostApplicationAndItsFocusedElement) {
    frontHost(40, QStringLiteral("org.example.editor"));
    startMonitor();

    EXPECT_THAT(published, ElementsAre("{AXTextArea in org.example.editor (supported)}"));
    EXPECT_EQ(focusElement(), focused);
    EXPECT_TRUE(monitor->focusElementNotificationsObserver());

    advance(500ms);
    EXPECT_TRUE(monitor->appNotificationsObserver()) << "made by the task after the switch";
    EXPECT_EQ(published.size(), 1) << "the re-read after 500 ms finds the same element";
}

TEST_F(AXMonitorTest, AnApplicationStillLaunchingIsRetriedAfter1_2And4SecondsThenAbandoned) {
    launch(41, QStringLiteral("org.example.slow"), QRectF(0, 0, 800, 600), false);
    desktop->activate(41);
    startMonitor();
    const QString waiting = QStringLiteral("updateActiveApp(_:retryCount:) > slow not launched yet");

    EXPECT_EQ(count(waiting), 1);
    for (const auto &[step, expected] : std::vector<std::pair<std::chrono::milliseconds, int>>{
             {999ms, 1}, {1ms, 2}, {1999ms, 2}, {1ms, 3}, {3999ms, 3}, {1ms, 4}}) {
        advance(step);
        EXPECT_EQ(count(waiting), expected);
    }
    EXPECT_EQ(count(QStringLiteral("updateActiveApp(_:retryCount:) > slow not launched after 3 > aborting")), 1);
    advance(10s);
    EXPECT_EQ(count(waiting), 4);
    EXPECT_TRUE(published.isEmpty());
}

TEST_F(AXMonitorTest, ALaunchRetryOfTheApplicationBeforeNeverTakesOverTheNextOnesFocus) {
    launch(72, QStringLiteral("org.example.slow"), QRectF(0, 0, 800, 600), false);
    desktop->activate(72);
    startMonitor();
    frontHost(73, QStringLiteral("org.example.editor"));
    drain();
    published.clear();

    desktop->finishLaunching(72);  // in the background, while the editor is in front
    advance(10s);
    EXPECT_TRUE(published.isEmpty()) << published.join(u", ").toStdString();
    EXPECT_EQ(monitor->focus.value()->app.appInfo.bundleID, QStringLiteral("org.example.editor"));
    const QStringList written = lines();
    EXPECT_FALSE(std::any_of(written.begin(), written.end(),
                             [](const QString &line) { return line.contains(QStringLiteral("element pid")); }));
    EXPECT_EQ(focusElement(), focused);
}

TEST_F(AXMonitorTest, AProgramThatJoinsAfterTheRetriesIsFollowedWhenItJoins) {
    const Host late = launch(74, QStringLiteral("org.example.late"), QRectF(0, 0, 800, 600), false);
    const AXUIElement field = add(late.window, QStringLiteral("AXTextArea"));
    desktop->activate(74);
    startMonitor();
    advance(10s);
    ASSERT_TRUE(published.isEmpty()) << "abandoned after three retries";

    desktop->focusElement(field);
    desktop->finishLaunching(74);
    drain();
    EXPECT_THAT(published, ElementsAre("{AXTextArea in org.example.late (supported)}"));
    EXPECT_EQ(focusElement(), field);
    advance(500ms);
    EXPECT_TRUE(monitor->appNotificationsObserver());
}

TEST_F(AXMonitorTest, AProgramThatNeverJoinsTheBusIsNamedOnceAndTheNextOneIsFollowed) {
    const Host silent = launch(78, QStringLiteral("org.example.silent"));
    desktop->injectError(silent.application, QStringLiteral("AXRole"), AXError::noValue);
    desktop->activate(silent.pid);
    startMonitor();
    advance(10s);
    const QString named =
        QStringLiteral("🙈 observeApplication(_:) > silent does not show its text: it is not on the accessibility bus");
    EXPECT_EQ(count(named), 1) << lines().join(u'\n').toStdString();
    EXPECT_THAT(published, ElementsAre("{no role in org.example.silent (unsupported)}"));

    frontHost(79, QStringLiteral("org.example.editor"));
    drain();
    EXPECT_EQ(focusElement(), focused);
    advance(500ms);
    EXPECT_TRUE(monitor->appNotificationsObserver());
    EXPECT_EQ(count(named), 1);
}

TEST_F(AXMonitorTest, AProgramThatLeavesWhileFocusedLosesItsFocusAndTheFrontmostIsFollowed) {
    const Host editor = frontHost(75, QStringLiteral("org.example.editor"));
    const AXUIElement editorField = *focused;
    const Host crashing = frontHost(76, QStringLiteral("org.example.crashing"));
    startMonitor();
    advance(500ms);
    published.clear();

    desktop->quit(crashing.pid);  // the front passes to nobody until the window manager says so
    drain();
    EXPECT_THAT(published, ElementsAre("nil"));
    EXPECT_FALSE(monitor->appNotificationsObserver());
    desktop->activate(editor.pid);
    drain();
    EXPECT_EQ(focusElement(), editorField);

    published.clear();
    desktop->quit(77);  // no such program
    drain();
    EXPECT_TRUE(published.isEmpty());
}

TEST_F(AXMonitorTest, AProgramThatDoesNotAnswerWhileItStartsIsAskedAgainEveryTwoSeconds) {
    const Host office = frontHost(78, QStringLiteral("org.example.office"));
    desktop->injectError(office.application, QStringLiteral("AXRole"), AXError::cannotComplete);
    desktop->injectError(office.application, QStringLiteral("AXFocusedUIElement"), AXError::cannotComplete);
    startMonitor();
    const QString asked =
        QStringLiteral("observeApplication(_:) > office did not answer in time > asking again in 2 s");
    drain();
    EXPECT_EQ(count(asked), 1);
    EXPECT_FALSE(monitor->appNotificationsObserver());
    advance(2s);
    EXPECT_EQ(count(asked), 2);

    desktop->injectError(office.application, QStringLiteral("AXRole"), AXError::success);
    advance(2s);
    EXPECT_EQ(count(asked), 2);
    EXPECT_TRUE(monitor->appNotificationsObserver());
    published.clear();
    advance(500ms);
    EXPECT_EQ(count(QStringLiteral("triggerFocusChangeNotification() > no global focus element")), 1);
    desktop->injectError(office.application, QStringLiteral("AXFocusedUIElement"), AXError::success);
    advance(2s);
    EXPECT_THAT(published, ElementsAre("{AXTextArea in org.example.office (supported)}"));

    // A program that never answers is asked again five times, then left.
    const Host stuck = frontHost(79, QStringLiteral("org.example.stuck"));
    desktop->injectError(stuck.application, QStringLiteral("AXRole"), AXError::cannotComplete);
    advance(1min);
    EXPECT_EQ(count(QStringLiteral("observeApplication(_:) > stuck did not answer in time > asking again in 2 s")), 5);
}

// A host followed for a while lets the read of its new focus time out (busy loading a file): it
// is asked again on a back-off for as long as it stays busy, said once, and its focus is
// followed once it answers, though no notice came since.
TEST_F(AXMonitorTest, AHostThatStallsAsItsFocusMovesIsAskedAgainUntilItAnswers) {
    const Host editor = frontHost(80, QStringLiteral("org.example.editor"));
    startMonitor();
    advance(1s);
    ASSERT_EQ(focusElement(), focused);
    const AXUIElement other = add(editor.window, QStringLiteral("AXTextArea"));
    desktop->injectError(editor.application, QStringLiteral("AXFocusedUIElement"), AXError::cannotComplete);
    desktop->focusElement(other);
    drain();
    EXPECT_EQ(focusElement(), std::nullopt);
    const QString asking =
        QStringLiteral("askAgainIfStalled() > editor did not tell its focus in time > asking again from 2 s on");
    EXPECT_EQ(count(asking), 1);

    advance(1min);
    EXPECT_EQ(count(asking), 1) << "a state, said once";
    desktop->injectError(editor.application, QStringLiteral("AXFocusedUIElement"), AXError::success);
    advance(16s);
    EXPECT_EQ(focusElement(), other);
    EXPECT_EQ(count(QStringLiteral("askAgainIfStalled() > editor answers again")), 1);

    // Another application in front ends the asking.
    desktop->injectError(editor.application, QStringLiteral("AXFocusedUIElement"), AXError::cannotComplete);
    desktop->focusElement(*focused);
    drain();
    const Host mail = frontHost(81, QStringLiteral("org.example.mail"));
    advance(1min);
    EXPECT_EQ(focusElement(), focused);
    EXPECT_EQ(count(QStringLiteral("askAgainIfStalled() > editor answers again")), 1);
}

TEST_F(AXMonitorTest, RepeatedActivationIsFollowedOnceAndAStaleOneAlsoFollowsTheFrontmost) {
    const Host editor = frontHost(42, QStringLiteral("org.example.editor"));
    const Host mail = launch(43, QStringLiteral("org.example.mail"));
    startMonitor();
    published.clear();

    desktop->activate(editor.pid);
    desktop->activate(editor.pid);
    drain();
    EXPECT_EQ(count(QStringLiteral("activeAppDidChange(_:) > to editor")), 1);
    EXPECT_EQ(published.size(), 1);

    published.clear();
    desktop->postActivation(mail.pid);  // mail is not in front
    drain();
    EXPECT_EQ(count(QStringLiteral("activeAppDidChange(_:) > delayed to mail")), 1);
    // The system-wide focused element still is the editor's.
    EXPECT_THAT(published, ElementsAre("{AXTextArea in org.example.mail (supported)}",
                                       "{AXTextArea in org.example.editor (supported)}"));

    desktop->postActivation(std::nullopt);
    drain();
    EXPECT_EQ(count(QStringLiteral("activeAppDidChange(_:) > to nil")), 1);
}

TEST_F(AXMonitorTest, ThisProgramInFrontKeepsTheFocusAndPollsThePermissionEverySecond) {
    frontHost(44, QStringLiteral("org.example.editor"));
    const Host self = launch(45, appBundleIdentifier());
    startMonitor();
    published.clear();

    desktop->activate(self.pid);
    drain();
    EXPECT_TRUE(monitor->isIgnoredAppFocused.value());
    EXPECT_TRUE(monitor->isMonitoringAXPermissions());
    EXPECT_TRUE(published.isEmpty()) << "the focus keeps its last value";
    EXPECT_EQ(monitor->focus.value()->app.appInfo.bundleID, QStringLiteral("org.example.editor"));

    desktop->setTrusted(false);
    advance(1s);
    EXPECT_FALSE(monitor->axPermissions.value());
    desktop->setTrusted(true);
    advance(1s);
    EXPECT_TRUE(monitor->axPermissions.value());

    desktop->activate(44);
    drain();
    EXPECT_FALSE(monitor->isIgnoredAppFocused.value());
    EXPECT_FALSE(monitor->isMonitoringAXPermissions());
}

TEST_F(AXMonitorTest, APermissionChangeRestartsInputPostsTheNoticeAndRecordsTheEvent) {
    const auto permissionDelegate = std::make_shared<CountingPermissionDelegate>();
    int notices = 0;
    NotificationCenter::defaultCenter().observe(NotificationName::accessibilityPermissionsChanged(), &receiver,
                                                [&](const QVariantMap &) { ++notices; });
    desktop->setTrusted(false);
    startMonitor();
    monitor->permissionDelegate = permissionDelegate;
    const auto event = [](TrackerEvent name) {
        return RecordingTracker::Event{name, TrackerContext::lifecycle, false, Tracker::EventType::user};
    };

    monitor->checkAxPermissions();
    drain();
    EXPECT_EQ(permissionDelegate->restarts, 0) << "no change";

    desktop->setTrusted(true);
    monitor->checkAxPermissions();
    drain();
    EXPECT_TRUE(monitor->axPermissions.value());
    EXPECT_EQ(permissionDelegate->restarts, 1);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(count(QStringLiteral("checkAxPermissions() > Permissions have been changedfrom false to true")), 1);

    desktop->setTrusted(false);
    monitor->checkAxPermissions();
    drain();
    EXPECT_EQ(permissionDelegate->restarts, 2);
    EXPECT_EQ(notices, 2);
    EXPECT_THAT(tracker->events,
                ElementsAre(event(TrackerEvent::granted_permission), event(TrackerEvent::revoked_permission)));
}

TEST_F(AXMonitorTest, HostsGetTheirAccessibilitySwitchedOnExplicitly) {
    const Host teams = launch(46, QStringLiteral("com.microsoft.teams2"));
    const Host pages = launch(47, QStringLiteral("com.apple.Pages"));
    const Host other = launch(48, QStringLiteral("org.example.editor"));
    startMonitor();
    const auto writes = [this](const Host &host, const char *attribute) {
        return desktop->requestCount(host.application, QString::fromLatin1(attribute));
    };

    for (const Host &host : {teams, pages, other}) {
        desktop->activate(host.pid);
        drain();
    }
    EXPECT_EQ(writes(teams, "AXManualAccessibility"), 1);
    EXPECT_EQ(writes(teams, "AXEnhancedUserInterface"), 1);
    EXPECT_EQ(writes(pages, "AXManualAccessibility"), 0);
    EXPECT_EQ(writes(pages, "AXEnhancedUserInterface"), 1);
    EXPECT_EQ(writes(other, "AXManualAccessibility") + writes(other, "AXEnhancedUserInterface"), 0);
}

TEST_F(AXMonitorTest, AnExcludedApplicationGetsItsFocusButNoObserver) {
    frontHost(49, QStringLiteral("com.1password.1password"));
    startMonitor();
    advance(500ms);

    EXPECT_THAT(published, ElementsAre("{AXTextArea in com.1password.1password (supported)}"));
    EXPECT_FALSE(monitor->appNotificationsObserver());
    EXPECT_FALSE(monitor->focusElementNotificationsObserver());
}

// On a Wayland session only an application whose window can be placed is followed.
TEST_F(AXMonitorTest, AnApplicationWhoseWindowCannotBePlacedHasNoElementAndIsNotChecked) {
    const auto origins = std::make_shared<SimulatedWindowOrigins>();
    origins->place(61, QStringLiteral("Editor"), QPoint(40, 30));
    const ScopedService<FollowedApplications> followed(FollowedApplications::slot(),
                                                       FollowedApplications::withKnownOrigins(origins));
    const Host native = frontHost(62, QStringLiteral("org.example.native"));
    startMonitor();
    advance(500ms);
    EXPECT_THAT(published, ElementsAre("{no role in org.example.native (unsupported)}"));
    EXPECT_FALSE(focusElement());
    EXPECT_FALSE(monitor->appNotificationsObserver());
    EXPECT_FALSE(monitor->focusElementNotificationsObserver());

    // A focus change the application announces anyway gives no element either.
    monitor->updateFocus(*focused, QStringLiteral("org.example.native"), native.running);
    EXPECT_FALSE(focusElement());

    frontHost(61, QStringLiteral("org.example.placed"));
    advance(500ms);
    EXPECT_EQ(published.back(), u"{AXTextArea in org.example.placed (supported)}");
    EXPECT_EQ(focusElement(), focused);
    EXPECT_TRUE(monitor->appNotificationsObserver());
}

TEST_F(AXMonitorTest, WithoutPermissionNoObserverIsMade) {
    frontHost(50, QStringLiteral("org.example.editor"));
    desktop->setTrusted(false);
    startMonitor();
    advance(500ms);
    EXPECT_FALSE(monitor->appNotificationsObserver());
    EXPECT_FALSE(monitor->focusElementNotificationsObserver());
}

TEST_F(AXMonitorTest, AClickInTelegramNeverChecksForAWindow) {
    frontHost(51, QStringLiteral("ru.keepcoder.Telegram"), TextArea::outsideAnyWindow);
    startMonitor();

    Q_EMIT input->clickEvents(GlobalEvent{}, nullptr);
    advance(1s);
    EXPECT_EQ(focusElement(), focused);
}

TEST_F(AXMonitorTest, AClickInAWindowlessApplicationClearsTheFocusThenFollowsTheFrontmostAgain) {
    frontHost(52, QStringLiteral("org.example.notes"), TextArea::outsideAnyWindow);
    startMonitor();
    advance(500ms);
    published.clear();

    Q_EMIT input->commandShortcutEvents();
    advance(499ms);
    EXPECT_TRUE(published.isEmpty());
    advance(1ms);
    EXPECT_THAT(published, ElementsAre("nil", "{AXTextArea in org.example.notes (supported)}"));
    EXPECT_EQ(count(QStringLiteral("ensureActiveAppHasVisibleWindowOnUserEvent() > App org.example.notes has no "
                                   "window > clearing focus")),
              1);
}

// A Wayland compositor may hand the activation to the program's card or overlay as they take a
// click: the application in front answers no focused window then, yet keeps its window and the
// focus stays for the fix. On X11 with nothing of the program focused, the focus goes.
TEST_F(AXMonitorTest, AClickThatMayHaveGivenTheProgramTheActivationKeepsTheFocus) {
    struct Row {
        const char *session;
        bool programWindowFocused;
        bool waylandSession;
        bool keepsTheFocus;
    };
    pid_t pid = 54;
    for (const Row &row : {Row{"X11", false, false, false}, Row{"X11, the card focused", true, false, true},
                           Row{"Wayland", false, true, true}}) {
        SCOPED_TRACE(row.session);
        QProcessEnvironment environment;
        if (row.waylandSession)
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
        const ScopedService<Configuration> configuration(
            Configuration::slot(), std::make_shared<Configuration>(Configuration::fromSources({}, environment)));
        const Host host = frontHost(pid++, QStringLiteral("org.example.notes"));
        desktop->injectError(host.application, QStringLiteral("AXFocusedWindow"), AXError::noValue);
        makeMonitor();
        monitor->start();
        advance(500ms);
        ASSERT_EQ(focusElement(), focused);
        QWindow card;
        if (row.programWindowFocused) {
            card.show();
            card.requestActivate();
            ASSERT_TRUE(TestSupport::waitFor([&] { return QGuiApplication::focusWindow() == &card; }));
        }

        published.clear();
        Q_EMIT input->clickEvents(GlobalEvent{}, nullptr);
        advance(1s);
        // Cleared, the focus is followed again from the application in front.
        EXPECT_EQ(published.isEmpty(), row.keepsTheFocus) << published.join(u", ").toStdString();
        monitor.reset();
        advance(std::chrono::minutes(1));
    }
}

// The input monitor it was made with, not the one in the slot.
TEST_F(AXMonitorTest, FollowsTheInputMonitorItWasMadeWith) {
    frontHost(53, QStringLiteral("org.example.notes"), TextArea::outsideAnyWindow);
    const auto later = std::make_shared<FakeUserEventMonitor>();
    DesktopAXMonitor::Neighbours neighbours = DesktopAXMonitor::Neighbours::installed();
    neighbours.input = later;
    makeMonitor(std::move(neighbours));
    monitor->start();
    advance(600ms);
    published.clear();

    Q_EMIT input->commandShortcutEvents();
    advance(1s);
    EXPECT_TRUE(published.isEmpty());
    Q_EMIT later->commandShortcutEvents();
    advance(500ms);
    EXPECT_THAT(published, ElementsAre("nil", "{AXTextArea in org.example.notes (supported)}"));
}

// --- Observers and dispatch ----------------------------------------------------------------

TEST_F(AXMonitorTest, OnlyAWindowLargerThan80PointsThatHoldsTheFocusCountsAsDragged) {
    const Host host = frontHost(53, QStringLiteral("org.example.editor"));
    const AXUIElement other = desktop->addWindow(host.application, 99, QRectF(0, 0, 500, 500));
    startMonitorWithoutObservers();
    UserEventMonitor::shared()->delegate = delegate;
    EXPECT_CALL(*delegate, onWindowDragStart()).Times(1);

    for (const QSizeF size : {QSizeF(80, 500), QSizeF(500, 80), QSizeF(80, 80)}) {
        desktop->setFrame(host.window, QRectF(QPointF(0, 0), size));
        dispatch(host.window, QStringLiteral("AXWindowMoved"));
    }
    dispatch(other, QStringLiteral("AXWindowResized"));
    EXPECT_EQ(windowMoves, 0);

    desktop->setFrame(host.window, QRectF(0, 0, 81, 81));
    dispatch(host.window, QStringLiteral("AXWindowMoved"));
    EXPECT_EQ(windowMoves, 1);

    EXPECT_CALL(*delegate, onWindowDragEnd()).Times(0);
    advance(499ms);
    testing::Mock::VerifyAndClearExpectations(delegate.get());
    EXPECT_CALL(*delegate, onWindowDragEnd()).Times(1);
    advance(1ms);
}

TEST_F(AXMonitorTest, TwoMoves300MillisecondsApartAreTwoStartsAndOneEnd) {
    const Host host = frontHost(54, QStringLiteral("org.example.editor"));
    startMonitorWithoutObservers();
    UserEventMonitor::shared()->delegate = delegate;
    EXPECT_CALL(*delegate, onWindowDragStart()).Times(2);
    EXPECT_CALL(*delegate, onWindowDragEnd()).Times(0);

    dispatch(host.window, QStringLiteral("AXWindowMoved"));
    advance(300ms);
    dispatch(host.window, QStringLiteral("AXWindowMoved"));
    advance(499ms);
    testing::Mock::VerifyAndClearExpectations(delegate.get());
    EXPECT_CALL(*delegate, onWindowDragEnd()).Times(1);
    advance(1ms);
}

TEST_F(AXMonitorTest, WordRetriesWhileItsFocusLandsOnNewScrollAreasThenGivesUp) {
    const Host word = frontHost(55, QStringLiteral("com.microsoft.Word"));
    startMonitorWithoutObservers();
    std::vector<AXUIElement> areas;
    for (int index = 0; index < 5; ++index)
        areas.push_back(add(word.window, QStringLiteral("AXScrollArea")));

    desktop->focusElement(areas[0]);
    dispatch(areas[0], QStringLiteral("AXFocusedUIElementChanged"));
    for (std::size_t next = 1; next < 5; ++next) {
        desktop->focusElement(areas[next]);
        advance(500ms);
    }
    const QString label = QStringLiteral("  - focused AXScrollArea");
    EXPECT_EQ(count(label + " > retrying (3 left)"), 1);
    EXPECT_EQ(count(label + " > retrying (2 left)"), 1);
    EXPECT_EQ(count(label + " > retrying (1 left)"), 1);
    EXPECT_EQ(count(label + " > could not get text areas > recursion limit reached"), 1);
    EXPECT_EQ(focusElement(), areas[3]);
}

TEST_F(AXMonitorTest, WordRetryEndsSilentlyWhenTheFocusStaysPut) {
    const Host word = frontHost(56, QStringLiteral("com.microsoft.Word"));
    startMonitorWithoutObservers();
    const AXUIElement area = add(word.window, QStringLiteral("AXSplitGroup"));
    desktop->focusElement(area);
    dispatch(area, QStringLiteral("AXFocusedUIElementChanged"));
    advance(3s);
    EXPECT_EQ(count(QStringLiteral("  - focused AXSplitGroup > retrying (3 left)")), 1);
    EXPECT_EQ(count(QStringLiteral("  - focused AXSplitGroup > retrying (2 left)")), 0);
}

TEST_F(AXMonitorTest, FocusChangesFollowTheHostExceptMailGroupsAndUnchangedElements) {
    const Host mail = frontHost(57, QStringLiteral("com.apple.mail"));
    startMonitor();
    published.clear();

    dispatch(*focused, QStringLiteral("AXFocusedUIElementChanged"));
    EXPECT_TRUE(published.isEmpty()) << "the same element";

    const AXUIElement group = add(mail.window, QStringLiteral("AXGroup"));
    desktop->focusElement(group);
    dispatch(group, QStringLiteral("AXFocusedUIElementChanged"));
    EXPECT_TRUE(published.isEmpty()) << "Mail keeps its text field";

    const AXUIElement field = add(mail.window, QStringLiteral("AXTextField"));
    desktop->focusElement(field);
    dispatch(field, QStringLiteral("AXFocusedWindowChanged"));
    advance(10ms);  // the host is given a moment first
    EXPECT_EQ(focusElement(), field);
}

// A field read while its host was too busy to answer looks uncheckable; the next focus notice
// for the same field reads it again instead of keeping it unchecked until the focus moves.
TEST_F(AXMonitorTest, AFieldItsBusyHostDidNotDescribeIsReadAgainAtTheNextFocusNotice) {
    frontHost(59, QStringLiteral("org.example.editor"));
    desktop->injectError(*focused, QStringLiteral("AXRole"), AXError::cannotComplete);
    startMonitorWithoutObservers();
    ASSERT_TRUE(monitor->focus.value());
    EXPECT_FALSE(monitor->focus.value()->supportsChecking);

    desktop->injectError(*focused, QStringLiteral("AXRole"), AXError::success);
    dispatch(*focused, QStringLiteral("AXFocusedUIElementChanged"));
    EXPECT_THAT(published, ElementsAre("{AXTextArea in org.example.editor (supported)}"));
    dispatch(*focused, QStringLiteral("AXFocusedUIElementChanged"));
    EXPECT_EQ(published.size(), 1) << "a field read in time is not read again";
}

TEST_F(AXMonitorTest, NotesValueNotificationsEmitOnlyForANewText) {
    frontHost(58, QStringLiteral("com.apple.Notes"));
    desktop->setText(*focused, QStringLiteral("one"));
    startMonitor();

    dispatch(*focused, QStringLiteral("AXValueChanged"));
    EXPECT_EQ(textChanges, 1);
    EXPECT_EQ(monitor->lastFocusElementValue(), QStringLiteral("one"));
    dispatch(*focused, QStringLiteral("AXValueChanged"));
    EXPECT_EQ(textChanges, 1);
    desktop->setText(*focused, QStringLiteral("two"));
    dispatch(*focused, QStringLiteral("AXValueChanged"));
    EXPECT_EQ(textChanges, 2);
}

TEST_F(AXMonitorTest, SelectionFallsBackToMarkersAndMayBeNothing) {
    const Host host = frontHost(59, QStringLiteral("org.example.editor"));
    desktop->setText(*focused, QStringLiteral("Hello world"));
    desktop->selectText(*focused, TextRange{2, 3});
    const AXUIElement webArea = add(host.window, QStringLiteral("AXWebArea"));
    desktop->setText(add(webArea, QStringLiteral("AXStaticText")), QStringLiteral("Some web text"));
    desktop->selectTextMarkers(webArea, 5, 8);
    const AXUIElement plain = add(host.window, QStringLiteral("AXGroup"));
    startMonitor();

    dispatch(*focused, QStringLiteral("AXSelectedTextChanged"));
    EXPECT_EQ(monitor->selectedRange.value(), (TextRange{2, 3}));
    dispatch(webArea, QStringLiteral("AXSelectedTextChanged"));
    EXPECT_EQ(monitor->selectedRange.value(), (TextRange{5, 3}));
    dispatch(plain, QStringLiteral("AXSelectedTextChanged"));
    EXPECT_EQ(monitor->selectedRange.value(), std::nullopt);
}

TEST_F(AXMonitorTest, NotificationsAboutOwnPanelsAreIgnored) {
    const Host host = frontHost(60, QStringLiteral("org.example.editor"));
    startMonitor();
    monitor->nonActivatingPanelWindowIDs.insert(uint32_t(host.pid));
    dispatch(*focused, QStringLiteral("AXValueChanged"));
    EXPECT_EQ(textChanges, 0);

    monitor->nonActivatingPanelWindowIDs = {77};
    keyWindow = 77;
    dispatch(*focused, QStringLiteral("AXValueChanged"));
    EXPECT_EQ(textChanges, 0);
    keyWindow = 78;
    dispatch(*focused, QStringLiteral("AXValueChanged"));
    EXPECT_EQ(textChanges, 1);
}

// The desktop queues its notice, never inside the host's call; the monitor dispatches it in the
// turn it arrives, queuing nothing more.
TEST_F(AXMonitorTest, ObserverCallbacksAreDispatchedInTheirTurnAndNeedTheirContext) {
    frontHost(61, QStringLiteral("org.example.editor"));
    startMonitor();
    drain();
    desktop->changeValue(*focused, QStringLiteral("typed"));
    EXPECT_EQ(textChanges, 0) << "queued, never inside the host's call";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(textChanges, 1) << "one turn";
    DesktopAXMonitor::observerCallback(nullptr, *focused, QStringLiteral("AXValueChanged"), monitor.get());
    EXPECT_EQ(textChanges, 2);

    DesktopAXMonitor::observerCallback(nullptr, *focused, QStringLiteral("AXValueChanged"), nullptr);
    drain();
    EXPECT_EQ(count(QStringLiteral("AXMonitor > addAXObserver > callback > self context not set")), 1);
    EXPECT_EQ(textChanges, 2);
}

TEST_F(AXMonitorTest, AnElementOfAnotherProcessIsNotObserved) {
    const Host host = frontHost(62, QStringLiteral("org.example.editor"));
    const Host other = launch(63, QStringLiteral("org.example.other"));
    startMonitor();
    EXPECT_FALSE(monitor->axObserverFor({QStringLiteral("AXValueChanged")}, other.window, host.running));
    const QStringList written = lines();
    EXPECT_TRUE(std::any_of(written.begin(), written.end(), [](const QString &line) {
        return line.startsWith(QStringLiteral("⚠️ axObserverFor > element pid 63 ≠ app pid 62 on "));
    }));
}

TEST_F(AXMonitorTest, TriggeringWithoutApplicationObserverOnlyLogs) {
    frontHost(64, QStringLiteral("org.example.editor"));
    startMonitorWithoutObservers();
    published.clear();
    monitor->triggerFocusChangeNotification();
    EXPECT_TRUE(published.isEmpty());
    EXPECT_EQ(count(QStringLiteral("triggerFocusChangeNotification() > no axAppNotificationsObserver")), 1);
}

// --- Focus update --------------------------------------------------------------------------

TEST_F(AXMonitorTest, TheObservedElementFollowsTheApplicationOfTheNewElement) {
    const Host notes = launch(65, QStringLiteral("com.apple.Notes"));
    const AXUIElement noteText = add(notes.window, QStringLiteral("AXTextArea"));
    const AXUIElement line = add(noteText, QStringLiteral("AXGroup"));
    const Host other = launch(66, QStringLiteral("org.example.editor"));
    const AXUIElement otherText = add(other.window, QStringLiteral("AXTextArea"));
    const AXUIElement otherLine = add(otherText, QStringLiteral("AXGroup"));
    startMonitor();
    monitor->checkAxPermissions();
    const auto observedOn = [this](const AXUIElement &element) {
        return desktop->requestCount(element, QStringLiteral("AXValueChanged"));
    };

    // From another application to Notes: Notes' rule applies at once.
    monitor->updateFocus(otherLine, QStringLiteral("org.example.editor"), other.running);
    monitor->updateFocus(line, QStringLiteral("com.apple.Notes"), notes.running);
    EXPECT_EQ(observedOn(noteText), 1);
    EXPECT_EQ(observedOn(line), 0);
    EXPECT_EQ(focusElement(), line) << "the focus is the element itself";

    // From Notes to another application: that application's rule, the element itself.
    monitor->updateFocus(otherLine, QStringLiteral("org.example.editor"), other.running);
    EXPECT_EQ(observedOn(otherLine), 2);
    EXPECT_EQ(observedOn(otherText), 0);
}

TEST_F(AXMonitorTest, AnUpdateWithoutElementOrApplicationUsesTheFrontmost) {
    frontHost(67, QStringLiteral("org.example.editor"));
    startMonitor();

    monitor->updateFocus(std::nullopt);
    EXPECT_EQ(published.last(), QStringLiteral("{no role in org.example.editor (unsupported)}"));
    EXPECT_FALSE(monitor->focusElementNotificationsObserver());
    EXPECT_FALSE(monitor->elementBoundaryMonitor().isRunning());

    monitor->updateFocus(*focused);
    EXPECT_EQ(published.last(), QStringLiteral("{AXTextArea in org.example.editor (supported)}"));
    EXPECT_TRUE(monitor->elementBoundaryMonitor().isRunning());

    monitor->updateFocus(*focused);
    EXPECT_EQ(published.size(), 4) << "an equal focus is published again";
}

TEST_F(AXMonitorTest, ResetKeepsTheApplicationAndDropsTheElement) {
    frontHost(68, QStringLiteral("com.apple.mail"));
    startMonitor();
    monitor->resetFocusElement();
    EXPECT_EQ(published.last(), QStringLiteral("{no role in com.apple.mail (unsupported)}"));
    EXPECT_FALSE(monitor->elementBoundaryMonitor().isRunning());
}

TEST_F(AXMonitorTest, ASizeChangeOfTheFocusedElementAsksForRepositioning) {
    frontHost(69, QStringLiteral("org.example.editor"));
    desktop->setFrame(*focused, QRectF(10, 10, 300, 200));
    startMonitor();
    UserEventMonitor::shared()->delegate = delegate;
    EXPECT_CALL(*delegate, onEditorResize()).Times(2).WillRepeatedly([]() -> QCoro::Task<void> { co_return; });

    advance(1s);  // the first size seen
    desktop->setFrame(*focused, QRectF(50, 50, 300, 200));
    advance(1s);
    desktop->setFrame(*focused, QRectF(50, 50, 300, 260));
    advance(1s);
    EXPECT_EQ(sizeChanges, 2);
}

TEST_F(AXMonitorTest, ClicksAndDragsRereadWhatHostsDoNotNotify) {
    frontHost(70, QStringLiteral("com.tinyspeck.slackmacgap"));
    startMonitor();
    monitor->handleClick();
    EXPECT_EQ(textChanges, 1);
    monitor->handleDragEnd();
    EXPECT_EQ(textChanges, 1);

    const Host notes = frontHost(71, QStringLiteral("com.apple.Notes"));
    desktop->setText(*focused, QStringLiteral("a note"));
    desktop->selectText(*focused, TextRange{1, 2});
    drain();
    monitor->selectedRange.set(std::nullopt);
    monitor->handleClick();
    EXPECT_EQ(monitor->selectedRange.value(), (TextRange{1, 2}));
    monitor->selectedRange.set(std::nullopt);
    monitor->handleDragEnd();
    EXPECT_EQ(monitor->selectedRange.value(), (TextRange{1, 2}));

    monitor->clearFocus();
    monitor->handleClick();
    EXPECT_EQ(count(QStringLiteral("handleClick() > no focus app or element")), 1);
}

}  // namespace
