// A new user's day on the program as shipped: build/bin/orthova started by the test on a private
// desktop, beside local-backend and a text host that goes by a default-enabled editor's class
// (--as gedit). Each case is one road a user takes, driven as the user drives it: keys through
// the X11 key poster and xdotool, clicks through XTEST, the program's buttons through AT-SPI by
// their text, links through xdg-open. Nothing here wires the program, so a case fails as soon
// as the program's own start-up stops wiring what the road needs.
//
// One desktop session per kind of host. The cases of a session share its programs and run in
// their order: the first run (Qt 6 only) leaves the program running for the next ones, the
// sign-in comes before the roads that need the account. The roads that do not depend on the host
// run in the Qt 6 session only.
#include "AccessibleControls.h"
#include "ShippedProgramSession.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Underlines/UnderlineGeometry.h"
#include "Platform/KeyEvents/X11/X11KeyEventPoster.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Workspace/ApplicationIdentity.h"
#include "support/DesktopSession.h"
#include "support/HostSuite.h"
#include "support/TextHostProcess.h"
#include "support/ViewRender.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>

using namespace Orthova;
using TestSupport::TextHostKind;
using TestSupport::waitFor;

namespace {

// The journeys in the order a session takes them, each with the kinds of host it runs over: the
// roads that do not depend on the host run in the Qt 6 session only.
struct Journey {
    const char *name;
    std::vector<TextHostKind> hosts;
};
const std::vector<Journey> journeys = {
    {"TheFirstRunOnboardsSwitchesAccessibilityOnAndChecksADefaultEditor", {TextHostKind::qt6}},
    {"ASignInThroughTheLoginLinkLastsARestart", {TextHostKind::qt6}},
    {"ATypoIsUnderlinedAndAClickOnItsCardsReplacementFixesIt", TestSupport::allTextHostKinds},
    {"AFixLandsWhereTheWordWasInAHostThatIgnoresCaretMoves", {TextHostKind::qt5}},
    {"AFixLandsWhereTheWordWasInKWrite", {TextHostKind::qt5}},
    {"TheShortcutCardsStayUntilTheUserClosesThemOrLeavesTheField",
     {TextHostKind::qt6, TextHostKind::gtk3, TextHostKind::gtk4}},
    {"APasteOffersTheAICursorWhoseRewriteIsApplied", {TextHostKind::qt6, TextHostKind::gtk3, TextHostKind::gtk4}},
    {"PausingCheckingTakesTheUnderlinesAwayAndResumingBringsThemBack", {TextHostKind::qt6}},
    {"AnEditWhileTheBackEndHangsMovesTheUnderlineWithItsWordOrTakesItAway", {TextHostKind::qt6}},
    {"AWordAddedToTheDictionaryStaysAddedAfterBothProgramsRestart", {TextHostKind::qt6}},
    {"ASecondStartOpensTheEditorAndOpeningItAgainStartsNoTimeOut", {TextHostKind::qt6}},
    {"ASignInLastsARestartWhenTheKeyringRefusesIt", {TextHostKind::qt6}},
    {"ItsOwnBackEndStartsBehindTheMenuBarItemAndTheFirstCheckGetsGrammarOnceItIsWarm", {TextHostKind::qt6}},
    {"QuittingFromThePopoverEndsTheProgramWithStatusZero", {TextHostKind::qt6}},
    {"AnAccessibilityBusOutOfReachLeavesTheProgramRunning", {TextHostKind::qt6}},
};

// The gtest filter of the journeys a kind of host takes.
QString journeysOver(TextHostKind kind) {
    const QString name = QString::fromStdString(TestSupport::textHostKindName(kind));
    QStringList filters;
    for (const Journey &journey : journeys)
        if (std::find(journey.hosts.begin(), journey.hosts.end(), kind) != journey.hosts.end())
            filters << QStringLiteral("Hosts/ShippedJourneys.%1/%2").arg(QLatin1String(journey.name), name);
    return filters.join(u':');
}

bool requireJourneyPrograms() {
    // The user's tools the roads go through.
    return TestSupport::requireDesktopPrograms() &&
           TestSupport::requirePrograms({QStringLiteral("xdotool"), QStringLiteral("xdg-open"), QStringLiteral("gio"),
                                         QStringLiteral("curl"), QStringLiteral("gnome-keyring-daemon")});
}

class ShippedJourneysSession : public testing::TestWithParam<TextHostKind> {};

TEST_P(ShippedJourneysSession, RunsOnTheRealDesktop) {
    if (!requireJourneyPrograms())
        return;
    EXPECT_EQ(TestSupport::runInDesktopSession(journeysOver(GetParam()), 600000), 0);
}
INSTANTIATE_TEST_SUITE_P(Hosts, ShippedJourneysSession, TestSupport::textHostKinds(),
                         TestSupport::textHostKindTestName);

// KDE's programs are Qt 5 ones, under KDE's window manager.
TEST(ShippedJourneysKdeSession, RunsOverTheQt5HostUnderKdesWindowManager) {
    if (!requireJourneyPrograms() || !TestSupport::requireKdeSessionPrograms())
        return;
    EXPECT_EQ(
        TestSupport::runInDesktopSession(journeysOver(TextHostKind::qt5), 600000, TestSupport::WindowManager::kwin), 0);
}

const QString readyText = QStringLiteral("Ready. ");
const QString typoText = QStringLiteral("This is a tset. It works.");
const QString fixedText = QStringLiteral("This is a test. It works.");
constexpr int typoLength = 4;

// Whether the condition holds all along for that long: for what must stay, not appear.
bool holdsFor(const std::function<bool()> &condition, std::chrono::milliseconds span) {
    const QDeadlineTimer deadline(span);
    while (!deadline.hasExpired()) {
        if (!condition())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return condition();
}

// Whether org.a11y.Status says accessibility is on for the session.
bool accessibilityIsOn() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

// A tool's exit code and output, or -1 when it did not end in time.
std::pair<int, QString> runTool(const QString &tool, const QStringList &arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// A key combination as a user types it, through XTEST.
bool typeKeys(const QString &keys) { return runTool(QStringLiteral("xdotool"), {"key", keys}).first == 0; }

class ShippedJourneys : public TestSupport::HostSuite {
protected:
    static void TearDownTestSuite() {
        s_host.reset();
        s_session.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(poster) << "no X display with XTEST";
        if (!s_session) {
            s_session = std::make_unique<ShippedProgramSession>();
            ASSERT_TRUE(s_session->x11) << "no X display";
            ASSERT_TRUE(s_session->startBackend()) << s_session->backendOutput().toStdString();
            ASSERT_TRUE(s_session->configure());
            // The session that signs in has a keyring that takes the account, before the
            // program first asks for one.
            if (kind() == TextHostKind::qt6) {
                ASSERT_TRUE(s_session->startKeyring(true)) << "gnome-keyring did not start";
            }
        }
    }

    // A failure leaves the program's and the back end's whole logs beside the screenshots, and
    // the program's end here.
    void TearDown() override {
        if (!HasFailure() || !s_session)
            return;
        const QByteArray output = s_session->wholeProgramOutput();
        const QString host = QString::fromStdString(TestSupport::textHostKindName(kind())).toLower();
        const QString path = QStringLiteral("test-output/shipped-journeys/orthova-%1.log").arg(host);
        QDir().mkpath(QFileInfo(path).path());
        QFile log(path);
        if (log.open(QIODevice::WriteOnly))
            log.write(output);
        QFile backendLog(QStringLiteral("test-output/shipped-journeys/local-backend-%1.log").arg(host));
        if (backendLog.open(QIODevice::WriteOnly))
            backendLog.write(s_session->wholeBackendOutput());
        std::fprintf(stderr, "--- the end of orthova's output (all of it in %s) ---\n%s\n", qPrintable(path),
                     output.right(4000).constData());
    }

    // Types typo after leading (the caret at its end), waits for the underline of the typo's
    // word at typoStart, opens its card with a click and clicks its replacement: the host then
    // holds leading + fixed.
    void typeAndFixThroughTheCard(const QString &leading, const QString &typo, const QString &fixed, int typoStart);
    // Clicks the word on the screen (screen: as it was just before), checks the card that opens
    // at it, and clicks the card's replacement; the host's text stays typed until then.
    // beforeChoosing runs once the card shows.
    void chooseTheReplacementOnTheCard(const QRectF &wordOnScreen, QImage screen, const QString &hostName,
                                       const QString &typed, const std::function<QString()> &text,
                                       const std::function<void()> &beforeChoosing = {});
    // The settings links, as a browser hands them over, open the settings window on their pages;
    // the window is closed again.
    void settingsLinksOpenTheirPages();

    ShippedProgramSession &session() { return *s_session; }
    TestSupport::TextHostProcess &host() { return *s_host; }
    pid_t programPid() { return session().programPid(); }
    // The host, in front, holding text.
    void startHost(const QString &text, const QStringList &extraArguments = {}) {
        s_host = std::make_unique<TestSupport::TextHostProcess>(kind());
        ASSERT_TRUE(s_host->start(QStringList{QStringLiteral("--as"), QStringLiteral("gedit")} + extraArguments));
        host().send({{"command", "move"}, {"x", 60}, {"y", 60}});
        ASSERT_NO_FATAL_FAILURE(setHostText(text));
        ASSERT_TRUE(waitFor([&] { return session().activeWindow() == host().windowId(); }, 30000))
            << "the host never became active";
    }
    // Each command answered: one the host carried out later would undo what came after it.
    void setHostText(const QString &text, int caret = -1) {
        const int at = caret < 0 ? int(text.size()) : caret;
        for (const nlohmann::json &command :
             {nlohmann::json{{"command", "focus"}, {"field", "Editor"}},
              nlohmann::json{{"command", "set-text"}, {"field", "Editor"}, {"text", text.toStdString()}},
              nlohmann::json{{"command", "select"}, {"field", "Editor"}, {"start", at}, {"end", at}}}) {
            const nlohmann::json answer = host().send(command);
            ASSERT_TRUE(answer.value("ok", false)) << command.dump() << " → " << answer.dump();
        }
    }
    QString hostText() { return QString::fromStdString(host().send({{"command", "text"}}).value("text", "")); }
    // Who holds the X keyboard focus: the host, the program or another window.
    std::string keyboardHolder() {
        xcb_connection_t *connection = session().x11->connection();
        const Platform::XcbReply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        if (!focus)
            return "unknown";
        const xcb_window_t window = focus->focus;
        if (session().programWindows().contains(window))
            return "a window of the program";
        return session().x11->processOf(window) == host().pid() ? "the host's window" : "another window";
    }
    // The host's window has the keyboard, as a user makes sure by clicking into it where another
    // window took it: a toolkit's own raise may be refused by the window manager.
    void hostHasTheKeyboard() {
        if (waitFor([&] { return session().activeWindow() == host().windowId(); }, 2000))
            return;
        const std::optional<QRectF> frame = session().x11->frameOf(xcb_window_t(host().windowId()));
        ASSERT_TRUE(frame) << "the host has no window";
        session().click(frame->center().toPoint());
        ASSERT_TRUE(waitFor([&] { return session().activeWindow() == host().windowId(); }, 30000))
            << "the host never took the keyboard";
    }
    // A window of the program by its title and frame, for a failure.
    std::string describedWindow(uint32_t window) {
        const QByteArray title = session().x11->bytes(window, "_NET_WM_NAME").value_or(QByteArray());
        const QRectF frame = session().x11->frameOf(window).value_or(QRectF());
        return QStringLiteral("window 0x%1 \"%2\" %3x%4 at %5,%6")
            .arg(window, 0, 16)
            .arg(QString::fromUtf8(title))
            .arg(frame.width())
            .arg(frame.height())
            .arg(frame.x())
            .arg(frame.y())
            .toStdString();
    }
    QList<QRectF> hostRects(int start, int length) {
        QList<QRectF> rects;
        const nlohmann::json reply = host().send({{"command", "bounds"}, {"start", start}, {"length", length}});
        for (const auto &rect : reply.value("rects", nlohmann::json::array()))
            rects << QRectF(rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>());
        return rects;
    }
    // Whether the word at that range shows a spelling underline now; its place is asked anew
    // each time, since the window manager may still be placing the host.
    bool underlined(int start, int length, RuleType type = RuleType::spelling) {
        const QList<QRectF> word = hostRects(start, length);
        return !word.isEmpty() &&
               ShippedProgramSession::underlinePixels(ShippedProgramSession::grabScreen(), word.front(), type) > 0;
    }
    // Sets the text and waits until the program holds the results of its check: the request alone
    // leaves a slow build still on the text before, where a shortcut then finds no sentence.
    void checkedText(const QString &text) {
        const QByteArray results = " proposals for the text " + text.toUtf8() + '\n';
        const qsizetype before = session().programOutput().count(results);
        ASSERT_NO_FATAL_FAILURE(setHostText(text));
        ASSERT_TRUE(waitFor([&] { return session().programOutput().count(results) > before; }, 60000))
            << "the program never checked the host's text";
    }

    // The program running and following the host, as a returning user has them: for the cases
    // that do not start it themselves. A session without the first run keeps the welcome
    // window away, which would take the focus from the host.
    void ensureFollowing() {
        if (!s_host) {
            ASSERT_NO_FATAL_FAILURE(startHost(readyText));
        }
        if (!session().programRuns()) {
            AppGroupDefaults::shared()->setDontShowLaunchWindow(true);
            const qsizetype before = session().checkRequests();
            QElapsedTimer sinceStart;
            sinceStart.start();
            session().startProgram();
            ASSERT_TRUE(waitFor([&] { return session().checkRequests() > before || !session().programRuns(); }, 60000))
                << "the program never checked the host's text";
            ASSERT_TRUE(session().programRuns()) << "orthova ended";
            recordFirstCheck("the program's start", sinceStart.elapsed());
        }
    }

    // For the record, not asserted: how long the first check of the host took, from since, and in
    // the back end (its last check line); in the log and the test's results.
    void recordFirstCheck(const char *since, qint64 sinceMs) {
        static const QRegularExpression answered(QStringLiteral("POST /v2/check \\d+ (\\d+) ms"));
        QString backendMs = QStringLiteral("?");
        for (auto match = answered.globalMatch(QString::fromUtf8(session().backendOutput())); match.hasNext();)
            backendMs = match.next().captured(1);
        std::printf("[  FIGURE  ] %s host: first check answered %lld ms after %s, in %s ms by the back end\n",
                    TestSupport::textHostKindName(kind()).c_str(), static_cast<long long>(sinceMs), since,
                    qPrintable(backendMs));
        std::fflush(stdout);
        RecordProperty("first_check_ms", std::to_string(sinceMs));
        RecordProperty("first_check_backend_ms", backendMs.toStdString());
    }

    // Opens the popover from the menu-bar item, as a click does, and waits until its footer
    // shows: every card above it has shown by then.
    void openPopover() {
        std::optional<QRectF> button;
        ASSERT_TRUE(waitFor([&] { return (button = session().statusButton()).has_value(); }, 30000))
            << "no menu-bar button";
        // A pop-up still open (a menu, the popover) would take the click. Escape closes the one
        // that has the keyboard; one that has none at that moment (while a closing menu hands it
        // back to the popover) takes a click and only closes: the user clicks again then, once
        // for each such pop-up.
        ASSERT_TRUE(typeKeys(QStringLiteral("Escape")));
        watchShownObjects();
        const qsizetype openings = session().programOutput().count(popoverOpened);
        const auto opened = [&] { return session().programOutput().count(popoverOpened) > openings; };
        for (int clicks = 0; clicks < 3 && !opened(); ++clicks) {
            session().click(button->center().toPoint());
            waitFor(opened, 5000);
        }
        ASSERT_TRUE(waitFor([&] { return m_shown->shows(QStringLiteral("by Orthova")); }, 20000))
            << "the popover did not open";
    }
    // Clicks what the program shows under that text in its popover, once it keeps its place (the
    // popover is aligned under its item after it shows).
    void clickShown(const QString &text) {
        const std::optional<QRect> rect = settledRect([&] { return m_shown->rectOf(text); });
        ASSERT_TRUE(rect) << text.toStdString() << " does not show";
        session().click(rect->center());
    }
    bool shown(const QString &text) const { return m_shown && m_shown->shows(text); }
    // From now on, what the program shows can be found by its text.
    void watchShownObjects() { m_shown = std::make_unique<AccessibleControls::ShownObjects>(programPid()); }
    // Where a control that may still be growing or moving lies once it has kept its place for
    // 0.3 s (the AI cursor's pill takes no click while it grows).
    std::optional<QRect> settledRect(const std::function<std::optional<QRect>()> &rect) {
        std::optional<QRect> settled;
        waitFor(
            [&] {
                const std::optional<QRect> now = rect();
                if (now && holdsFor([&] { return rect() == now; }, std::chrono::milliseconds(300)))
                    settled = now;
                return settled.has_value();
            },
            30000);
        return settled;
    }
    // Presses the program's control of that text in one of its windows (not a pop-up).
    bool press(const QString &text, int timeoutMs = 20000) {
        return waitFor([&] { return AccessibleControls::press(programPid(), text); }, timeoutMs);
    }

    // The login link of LocalBackend's stand-in for the web login, on the page that the popover's
    // "Log in" hands to the desktop's opener, fetched as the browser fetches it: the program
    // honours only the state it sent with that page.
    QString loginLink() {
        const qsizetype before = session().openedPages().size();
        openPopover();
        clickShown(QStringLiteral("Log in"));
        QString page;
        waitFor(
            [&] {
                const QStringList opened = session().openedPages();
                if (opened.size() > before)
                    page = opened.last();
                return !page.isEmpty();
            },
            20000);
        typeKeys(QStringLiteral("Escape"));
        if (!page.contains(QStringLiteral("/app-login/desktop?")))
            return {};
        const auto [code, shown] = runTool(QStringLiteral("curl"), {"-s", page});
        const QRegularExpressionMatch link = QRegularExpression(QStringLiteral("orthova://login[^\"<]*")).match(shown);
        return code == 0 && link.hasMatch() ? link.captured(0).replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                                            : QString();
    }
    // Signs in through the link, as a browser hands it over, and waits for the account.
    void signInThroughTheLink() {
        const QString link = loginLink();
        ASSERT_FALSE(link.isEmpty()) << session().backendOutput().toStdString();
        ASSERT_EQ(runTool(QStringLiteral("xdg-open"), {link}).first, 0);
        ASSERT_TRUE(waitFor([&] { return session().programLogged(signedInLine); }, 30000)) << "not signed in";
    }
    // The program again, as after a log-out and log-in: whether it is still signed in.
    bool restartsSignedIn() {
        session().stopProgram();
        session().startProgram();
        waitFor([&] { return session().programLogged(signedInLine) || session().programLogged(signedOutLine); }, 60000);
        return session().programLogged(signedInLine);
    }

    static inline const QString writeWithAI = QStringLiteral("Write with AI");
    static inline const QString quitText = QStringLiteral("Quit Orthova");
    static inline const QString quitQuestion = QStringLiteral("Do you really want to quit?");
    static inline const QByteArray timeOutStarted = "startLoadingTimeout() > the page has 30 s to load";
    static inline const QByteArray signedInLine = "checkAccountStatus() > username: local@localhost";
    static inline const QByteArray popoverOpened = "Event: opened_menubar_popover";
    static inline const QByteArray signedOutLine = "checkAccountStatus() > no credentials";

    static inline std::unique_ptr<ShippedProgramSession> s_session;
    static inline std::unique_ptr<TestSupport::TextHostProcess> s_host;
    std::shared_ptr<Platform::X11KeyEventPoster> poster = Platform::X11KeyEventPoster::create();
    std::unique_ptr<AccessibleControls::ShownObjects> m_shown;
};

bool isOneColour(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

// The colour of a replacement's added text, light and dark.
QList<QRgb> replacementColours() {
    QList<QRgb> colours;
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance forced(appearance);
        colours.append(Assets::color(QStringLiteral("color-text-selected")).rgb());
    }
    return colours;
}

// The topmost, then leftmost, pixel of the area in one of the colours.
std::optional<QPoint> firstPixelOf(const QImage &screen, const QRect &area, const QList<QRgb> &colours) {
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (colours.contains(screen.pixel(x, y)))
                return QPoint(x, y);
    return std::nullopt;
}

// KWrite's editor view, the focused object with text of its application, with a reference the
// caller drops; null while there is none.
AtspiAccessible *kwriteEditor(pid_t pid) {
    AtspiAccessible *application = AccessibleControls::application(pid);
    if (!application)
        return nullptr;
    AtspiAccessible *editor = AccessibleControls::findShowing(application, [](AtspiAccessible *object) {
        AtspiText *text = atspi_accessible_get_text_iface(object);
        if (!text)
            return false;
        g_object_unref(text);
        AtspiStateSet *states = atspi_accessible_get_state_set(object);
        const bool focused = states && atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
        if (states)
            g_object_unref(states);
        return focused;
    });
    g_object_unref(application);
    return editor;
}

// The object's text, as an assistive technology reads it.
std::optional<QString> textOf(AtspiAccessible *object) {
    AtspiText *text = atspi_accessible_get_text_iface(object);
    if (!text)
        return std::nullopt;
    GError *error = nullptr;
    const gint count = atspi_text_get_character_count(text, &error);
    gchar *contents = error ? nullptr : atspi_text_get_text(text, 0, count, &error);
    std::optional<QString> read;
    if (!error)
        read = AccessibleControls::takeText(contents);
    g_clear_error(&error);
    g_object_unref(text);
    return read;
}

// The box of the spelling underline's pixels inside the area, where there are any.
std::optional<QRect> spellingUnderlineIn(const QImage &screen, const QRect &area) {
    const QRgb colour = Orthova::Underline{QString(), Orthova::RuleType::spelling, QRectF()}.type.color().rgb();
    QRect box;
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (screen.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box.isEmpty() ? std::nullopt : std::optional(box);
}

// A new user: accessibility off, no settings. Onboarding leads them through, switches
// accessibility on, and the editor they already had open is checked, an editor the program
// enables by itself. The popover then knows accessibility is on.
TEST_P(ShippedJourneys, TheFirstRunOnboardsSwitchesAccessibilityOnAndChecksADefaultEditor) {
    ASSERT_TRUE(TestSupport::setAccessibilityEnabled(false));
    ASSERT_NO_FATAL_FAILURE(startHost(readyText));
    session().startProgram();
    ASSERT_TRUE(waitFor([&] { return session().programWindowTitled(QStringLiteral("Onboarding")).has_value(); }, 60000))
        << "no onboarding";
    ASSERT_TRUE(press(QStringLiteral("Get started")));
    ASSERT_TRUE(press(QStringLiteral("Continue")));
    EXPECT_TRUE(waitFor(accessibilityIsOn, 30000)) << "onboarding left accessibility off";
    ASSERT_TRUE(
        waitFor([&] { return AccessibleControls::showsText(programPid(), QStringLiteral("You're all set!")); }, 30000));

    // The user closes onboarding and goes back to the editor, whose text gets checked.
    const qsizetype before = session().checkRequests();
    const std::optional<uint32_t> onboarding = session().programWindowTitled(QStringLiteral("Onboarding"));
    ASSERT_TRUE(onboarding);
    session().x11->sendToRoot(*onboarding, "_NET_CLOSE_WINDOW", {0, 2, 0, 0, 0});
    session().x11->flush();
    ASSERT_TRUE(waitFor([&] { return !session().programWindowTitled(QStringLiteral("Onboarding")); }));
    QElapsedTimer sinceEditor;
    sinceEditor.start();
    ASSERT_NO_FATAL_FAILURE(startHost(readyText));
    const bool checked = waitFor([&] { return session().checkRequests() > before; }, 60000);
    EXPECT_TRUE(checked) << "the default-enabled editor was not checked";
    if (checked)
        recordFirstCheck("the editor's start after onboarding", sinceEditor.elapsed());

    ASSERT_NO_FATAL_FAILURE(openPopover());
    EXPECT_FALSE(shown(QStringLiteral("Accessibility access required")));
    TestSupport::saveRender(ShippedProgramSession::grabScreen(), QStringLiteral("shipped-journeys/first-run.png"));
    ASSERT_TRUE(typeKeys(QStringLiteral("Escape")));
}

// The sign-in link from the browser's page, through the desktop's handler of orthova: links,
// as GLib and the portal find it; the account stays through a restart.
TEST_P(ShippedJourneys, ASignInThroughTheLoginLinkLastsARestart) {
    ASSERT_NO_FATAL_FAILURE(ensureFollowing());
    const auto [installed, installing] =
        runTool(QStringLiteral(ORTHOVA_SCRIPTS_DIR "/install-desktop-entry"), {builtProgram("orthova.desktop")});
    ASSERT_EQ(installed, 0) << installing.toStdString();
    const QString handlers = runTool(QStringLiteral("gio"), {"mime", "x-scheme-handler/orthova"}).second;
    EXPECT_TRUE(handlers.contains(QStringLiteral("Registered applications:\n\torthova.desktop")))
        << handlers.toStdString();
    // A login link the program did not ask for, from another page or program, signs nobody in.
    const auto [code, said] = runTool(
        QStringLiteral("xdg-open"), {"orthova://login?user=evil%2540evil.example&userId=42&token=WRONG&state=forged"});
    EXPECT_TRUE(
        waitFor([&] { return session().programLogged("a login link the program did not ask for: ignored"); }, 30000))
        << "xdg-open: " << code << " " << said.toStdString();
    ASSERT_NO_FATAL_FAILURE(signInThroughTheLink());
    EXPECT_TRUE(restartsSignedIn()) << "the restart lost the sign-in";
    // The welcome window of the start: the user asks not to see it again and closes it.
    ASSERT_TRUE(waitFor([&] { return session().programWindowTitled(QStringLiteral("Welcome")).has_value(); }, 30000));
    ASSERT_TRUE(press(QStringLiteral("Don't show this again")));
    const std::optional<uint32_t> welcome = session().programWindowTitled(QStringLiteral("Welcome"));
    ASSERT_TRUE(welcome);
    session().x11->sendToRoot(*welcome, "_NET_CLOSE_WINDOW", {0, 2, 0, 0, 0});
    session().x11->flush();
    ASSERT_TRUE(waitFor([&] { return !session().programWindowTitled(QStringLiteral("Welcome")); }));
    ASSERT_NO_FATAL_FAILURE(settingsLinksOpenTheirPages());
}

void ShippedJourneys::settingsLinksOpenTheirPages() {
    // Each page by a text only it shows; a path the links do not name opens the general page.
    const struct {
        const char *path;
        const char *page;
        const char *otherPage;
    } links[] = {
        {"/languages", "Mother tongue", "Open at login"},
        {"/shortcuts", "Open at login", "Mother tongue"},
        {"/apps", "Applications checked by Orthova", "Open at login"},
        {"/account", "Open at login", "Applications checked by Orthova"},
    };
    watchShownObjects();
    for (const auto &link : links) {
        ASSERT_EQ(runTool(QStringLiteral("xdg-open"), {QStringLiteral("orthova://settings") + QLatin1String(link.path)})
                      .first,
                  0);
        EXPECT_TRUE(waitFor(
            [&] { return shown(QString::fromUtf8(link.page)) && !shown(QString::fromUtf8(link.otherPage)); }, 20000))
            << "orthova://settings" << link.path << " does not show its page";
    }
    const std::optional<uint32_t> settings = session().programWindowTitled(QStringLiteral("Orthova Settings"));
    ASSERT_TRUE(settings) << "no settings window";
    session().x11->sendToRoot(*settings, "_NET_CLOSE_WINDOW", {0, 2, 0, 0, 0});
    session().x11->flush();
    ASSERT_TRUE(waitFor([&] { return !session().programWindowTitled(QStringLiteral("Orthova Settings")); }));
}

void ShippedJourneys::typeAndFixThroughTheCard(const QString &leading, const QString &typo, const QString &fixed,
                                               int typoStart) {
    poster->post({.unicodeString = typo});
    const auto lastKey = Platform::TaskClock::shared()->now();
    ASSERT_TRUE(waitFor([&] { return hostText() == leading + typo; }, 30000))
        << hostText().toStdString() << "; the keyboard: " << keyboardHolder();
    QList<QRectF> word;
    QImage screen;
    const bool shown = waitFor(
        [&] {
            screen = ShippedProgramSession::grabScreen();
            if (const QList<QRectF> now = hostRects(typoStart, typoLength); !now.isEmpty())
                word = now;
            return !word.isEmpty() && ShippedProgramSession::underlinePixels(screen, word.front()) > 0;
        },
        60000);
    const auto untilUnderline = Platform::TaskClock::shared()->now() - lastKey;
    const QString hostName = QString::fromStdString(TestSupport::textHostKindName(kind())).toLower();
    TestSupport::saveRender(screen, QStringLiteral("shipped-journeys/underline-%1.png").arg(hostName));
    ASSERT_TRUE(shown) << "no underline on the screen";
    std::printf("[  FIGURE  ] %s host: last key to underline on screen: %lld ms\n",
                TestSupport::textHostKindName(kind()).c_str(),
                qlonglong(std::chrono::duration_cast<std::chrono::milliseconds>(untilUnderline).count()));
    std::fflush(stdout);

    const QRectF wordOnScreen = Platform::qtRectFromAccessibility(word.front());
    ASSERT_NO_FATAL_FAILURE(
        chooseTheReplacementOnTheCard(wordOnScreen, screen, hostName, leading + typo, [&] { return hostText(); }));
    EXPECT_TRUE(waitFor([&] { return hostText() == leading + fixed; }, 30000))
        << "the host has " << hostText().toStdString();
}

void ShippedJourneys::chooseTheReplacementOnTheCard(const QRectF &wordOnScreen, QImage screen, const QString &hostName,
                                                    const QString &typed, const std::function<QString()> &text,
                                                    const std::function<void()> &beforeChoosing) {
    // A click on the word opens the card at the word, on the screen.
    const std::set<uint32_t> before = session().programWindows();
    const QImage beforeClick = screen;
    session().click(wordOnScreen.center().toPoint());
    std::optional<uint32_t> card;
    ASSERT_TRUE(waitFor([&] { return (card = session().newProgramWindow(before)).has_value(); }, 20000))
        << "no card appeared after a click on the underline";
    std::optional<QRectF> frame;
    ASSERT_TRUE(waitFor([&] {
        frame = session().x11->frameOf(*card);
        return frame && !frame->isEmpty();
    }));
    EXPECT_GE(frame->bottom(), wordOnScreen.top());
    EXPECT_LE(std::abs(frame->center().x() - wordOnScreen.center().x()), frame->width());
    const QRect cardArea = frame->toAlignedRect();
    EXPECT_TRUE(waitFor([&] {
        screen = ShippedProgramSession::grabScreen();
        return screen.copy(cardArea) != beforeClick.copy(cardArea);
    })) << "the card's window is mapped but never reached the screen";
    ASSERT_FALSE(isOneColour(screen.copy(cardArea))) << "the card opens empty";
    if (beforeChoosing)
        beforeChoosing();

    // Choosing the fix: a click on the replacement, the only text in the selected text colour.
    // A compositor fades the card in, so its colours are true only once the fade has ended.
    const QList<QRgb> colours = replacementColours();
    std::optional<QPoint> replacement;
    const bool replacementShown = waitFor([&] {
        screen = ShippedProgramSession::grabScreen();
        return (replacement = firstPixelOf(screen, cardArea, colours)).has_value();
    });
    TestSupport::saveRender(screen.copy(cardArea.united(wordOnScreen.toAlignedRect()).adjusted(-20, -20, 20, 20)),
                            QStringLiteral("shipped-journeys/card-%1.png").arg(hostName));
    EXPECT_EQ(text(), typed) << "the click changed the host's text";
    ASSERT_TRUE(replacementShown) << "the card shows no replacement: " << describedWindow(*card);
    session().click(*replacement);
}

TEST_P(ShippedJourneys, ATypoIsUnderlinedAndAClickOnItsCardsReplacementFixesIt) {
    ASSERT_NO_FATAL_FAILURE(ensureFollowing());
    ASSERT_NO_FATAL_FAILURE(setHostText(readyText));
    ASSERT_NO_FATAL_FAILURE(hostHasTheKeyboard());
    // A click into it may have moved the caret.
    ASSERT_NO_FATAL_FAILURE(setHostText(readyText));
    ASSERT_NO_FATAL_FAILURE(typeAndFixThroughTheCard(readyText, typoText, fixedText, int(readyText.size()) + 10));
}

// A host whose caret only keys and clicks move, as KDE's editor: the caret stays at the end of the
// line, and the fix still lands where the word was.
TEST_P(ShippedJourneys, AFixLandsWhereTheWordWasInAHostThatIgnoresCaretMoves) {
    ASSERT_NO_FATAL_FAILURE(ensureFollowing());
    s_host.reset();
    ASSERT_NO_FATAL_FAILURE(startHost(QString(), {QStringLiteral("--ignore-caret-moves")}));
    ASSERT_NO_FATAL_FAILURE(hostHasTheKeyboard());
    ASSERT_NO_FATAL_FAILURE(setHostText(QString()));
    ASSERT_NO_FATAL_FAILURE(typeAndFixThroughTheCard(QString(), QStringLiteral("This is a tset of a real editor."),
                                                     QStringLiteral("This is a test of a real editor."), 10));
    EXPECT_EQ(hostText(), QStringLiteral("This is a test of a real editor.")) << "exactly";
}

// KDE's own editor, whose caret only keys and clicks move: the sentence typed, the caret left at
// the end of the line, the fix chosen on the card lands where the word was, and nothing else
// changes.
TEST_P(ShippedJourneys, AFixLandsWhereTheWordWasInKWrite) {
    if (!TestSupport::requirePrograms({QStringLiteral("kwrite")}))
        return;
    ASSERT_NO_FATAL_FAILURE(ensureFollowing());
    // A new file's path: KWrite opens its editor, not its welcome page.
    QTemporaryDir folder;
    QProcess kwrite;
    kwrite.start(QStringLiteral("kwrite"), {folder.filePath(QStringLiteral("note.txt"))});
    ASSERT_TRUE(kwrite.waitForStarted()) << "kwrite did not start";
    AtspiAccessible *editor = nullptr;
    const auto stop = qScopeGuard([&] {
        if (editor)
            g_object_unref(editor);
        kwrite.kill();
        kwrite.waitForFinished();
    });
    const pid_t pid = pid_t(kwrite.processId());
    std::optional<xcb_window_t> window;
    ASSERT_TRUE(waitFor(
        [&] {
            const xcb_window_t active = session().activeWindow();
            if (active != XCB_NONE && session().x11->processOf(active) == pid)
                window = active;
            return window.has_value() && (editor || (editor = kwriteEditor(pid)));
        },
        60000))
        << "KWrite never came to the front with its editor";
    const auto kwriteText = [&] { return textOf(editor).value_or(QStringLiteral("(unreadable)")); };
    const QString typo = QStringLiteral("This is a tset of a real editor.");
    const QString fixed = QStringLiteral("This is a test of a real editor.");
    const QByteArray checked = " proposals for the text " + typo.toUtf8() + '\n';
    const qsizetype checksBefore = session().programOutput().count(checked);
    poster->post({.unicodeString = typo});
    ASSERT_TRUE(waitFor([&] { return kwriteText() == typo; }, 30000))
        << kwriteText().toStdString() << "; the keyboard: " << keyboardHolder();
    // Underlines are looked for only once the program checked KWrite's text.
    ASSERT_TRUE(waitFor([&] { return session().programOutput().count(checked) > checksBefore; }, 60000))
        << "the program never checked KWrite's text";

    // The underline is looked for under the sentence's line only: the program's own purple button
    // sits in KWrite's window too. KWrite tells each character's top rightly.
    const std::optional<QRectF> frame = session().x11->frameOf(*window);
    ASSERT_TRUE(frame);
    AtspiText *text = atspi_accessible_get_text_iface(editor);
    ASSERT_TRUE(text);
    AtspiRect *first = atspi_text_get_character_extents(text, 0, ATSPI_COORD_TYPE_SCREEN, nullptr);
    g_object_unref(text);
    ASSERT_TRUE(first);
    const QRectF line = Platform::qtRectFromAccessibility(QRectF(frame->left(), first->y, frame->width(), 30));
    g_free(first);
    QImage screen;
    std::optional<QRect> underline;
    const bool shown = waitFor(
        [&] {
            screen = ShippedProgramSession::grabScreen();
            return (underline = spellingUnderlineIn(screen, line.toAlignedRect())).has_value();
        },
        60000);
    TestSupport::saveRender(screen, QStringLiteral("shipped-journeys/underline-kwrite.png"));
    ASSERT_TRUE(shown) << "no underline in KWrite";
    // The word stands just above its underline.
    const QRectF word(underline->left(), underline->top() - 12, underline->width(), 10);
    // Escape closes the card a click opened, as it closes the desktop's pop-ups; the underlines
    // published again as it closes do not bring it back under the pointer resting on the word.
    const std::set<uint32_t> before = session().programWindows();
    session().click(word.center().toPoint());
    std::optional<uint32_t> card;
    ASSERT_TRUE(waitFor([&] { return (card = session().newProgramWindow(before)).has_value(); }, 20000))
        << "no card appeared after a click on the underline";
    ASSERT_TRUE(typeKeys(QStringLiteral("Escape")));
    const auto closed = [&] { return !session().programWindows().contains(*card); };
    ASSERT_TRUE(waitFor(closed, 10000)) << "Escape left the card open over KWrite";
    ASSERT_TRUE(holdsFor(closed, std::chrono::seconds(2))) << "the card came back under the resting pointer";
    // The click on the word put KWrite's caret into it; the user takes it back to the end of the
    // line, as where the click never reached KWrite.
    const auto caretToTheEnd = [&] {
        ASSERT_TRUE(typeKeys(QStringLiteral("End")));
        AtspiText *caretText = atspi_accessible_get_text_iface(editor);
        ASSERT_TRUE(caretText);
        EXPECT_TRUE(
            waitFor([&] { return atspi_text_get_caret_offset(caretText, nullptr) == gint(typo.size()); }, 10000))
            << "KWrite's caret is not at the end of the line";
        g_object_unref(caretText);
    };
    ASSERT_NO_FATAL_FAILURE(
        chooseTheReplacementOnTheCard(word, screen, QStringLiteral("kwrite"), typo, kwriteText, caretToTheEnd));
    EXPECT_TRUE(waitFor([&] { return kwriteText() == fixed; }, 30000));
    EXPECT_EQ(kwriteText(), fixed) << "exactly";
}

// The global shortcuts on a selection: the key grab's own focus change is no leaving of the
// field, so each card stays until the shortcut again or leaving the field closes it.
TEST_P(ShippedJourneys, TheShortcutCardsStayUntilTheUserClosesThemOrLeavesTheField) {
    ASSERT_NO_FATAL_FAILURE(ensureFollowing());
    const QString text = QStringLiteral("It is a tset. We came in order to help.");
    ASSERT_NO_FATAL_FAILURE(checkedText(text));
    // GTK 4 answers a new selection by focusing the field again, which the program reads anew: a
    // shortcut in that moment finds no selection yet, and the user presses it again. A press the
    // program acted on (it records the shortcut as it toggles the card) is not repeated: a second
    // would close the card, which a slow build may show only later.
    const auto executed = [&] { return session().programOutput().count("🔍 Event: executed_shortcut"); };
    // A press in the moment the program reads the field anew after the selection may also find
    // the check's results gone: it records the shortcut, shows nothing, and the results come back
    // after it. Only then, with no card after all, the user presses again.
    const auto checks = [&] { return session().programOutput().count(" proposals for the text "); };
    const auto shownCard = [&](const QString &keys, int start, int end) -> std::optional<uint32_t> {
        host().send({{"command", "select"}, {"field", "Editor"}, {"start", start}, {"end", end}});
        const std::set<uint32_t> before = session().programWindows();
        // The card, not the widget beside the field nor the underlines' window over the whole
        // screen, either of which the field's focus read anew may show again.
        const QRectF screen = session().x11->frameOf(session().x11->root()).value_or(QRectF());
        const auto newCard = [&]() -> std::optional<uint32_t> {
            for (const uint32_t window : session().programWindows())
                if (const std::optional<QRectF> frame =
                        before.contains(window) ? std::nullopt : session().x11->frameOf(window);
                    frame && frame->width() >= 200 && frame->height() >= 80 && frame->size() != screen.size())
                    return window;
            return std::nullopt;
        };
        std::optional<uint32_t> card;
        for (int attempt = 0; attempt < 3 && !card; ++attempt) {
            const qsizetype executedBefore = executed();
            const qsizetype checksBefore = checks();
            const auto acted = [&] { return executed() > executedBefore; };
            if (!typeKeys(keys) || !waitFor(acted, 5000))
                continue;
            if (!waitFor([&] { return (card = newCard()).has_value(); }, 20000) && checks() == checksBefore)
                break;
        }
        return card;
    };
    const auto staysShown = [&](uint32_t card) {
        return holdsFor([&] { return session().x11->isViewable(card); }, std::chrono::milliseconds(1000));
    };

    const std::optional<uint32_t> paraphrasing = shownCard(QStringLiteral("ctrl+alt+p"), 14, int(text.size()));
    ASSERT_TRUE(paraphrasing) << "Ctrl+Alt+P showed no card; the keyboard: " << keyboardHolder();
    EXPECT_TRUE(staysShown(*paraphrasing)) << "the paraphrasing card vanished";
    const qsizetype executedBeforeClosing = executed();
    ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+alt+p")));
    EXPECT_TRUE(waitFor([&] { return !session().x11->isViewable(*paraphrasing); }))
        << "the shortcut did not close it: " << describedWindow(*paraphrasing);
    // The program records the shortcut after the card has gone: counted late, it would pass for
    // the next shortcut's, and that one would not be pressed again.
    EXPECT_TRUE(waitFor([&] { return executed() > executedBeforeClosing; })) << "the closing was not recorded";

    const std::optional<uint32_t> correction = shownCard(QStringLiteral("ctrl+alt+c"), 8, 12);
    ASSERT_TRUE(correction) << "Ctrl+Alt+C showed no card; the keyboard: " << keyboardHolder();
    EXPECT_TRUE(staysShown(*correction)) << "the correction card vanished";
    host().send({{"command", "focus"}, {"field", "Field"}});
    EXPECT_TRUE(waitFor([&] { return !session().x11->isViewable(*correction); }))
        << "leaving the field left the card open";
}

// Paste a sentence: the AI cursor offers itself beside the paste; its pill opens the
// paraphrasing card, and a click on a rewrite writes it into the host.
TEST_P(ShippedJourneys, APasteOffersTheAICursorWhoseRewriteIsApplied) {
    ASSERT_NO_FATAL_FAILURE(ensureFollowing());
    const QString sentence = QStringLiteral("We came in order to help.");
    host().send({{"command", "set-text"}, {"field", "Field"}, {"text", sentence.toStdString()}});
    host().send({{"command", "focus"}, {"field", "Field"}});
    host().send({{"command", "select"}, {"field", "Field"}, {"start", 0}, {"end", sentence.size()}});
    // The card the case before left may keep the X focus a moment after it closes, and a Ctrl+C
    // typed then goes nowhere: the clipboard still holds what was copied before. The user copies
    // again until the sentence is there.
    const auto copied = [&] { return QGuiApplication::clipboard()->text() == sentence; };
    for (int attempt = 0; attempt < 3 && !copied(); ++attempt)
        if (typeKeys(QStringLiteral("ctrl+c")))
            waitFor(copied, 5000);
    ASSERT_TRUE(copied()) << "the copy never came; the clipboard holds "
                          << QGuiApplication::clipboard()->text().toStdString();
    const QString start = QStringLiteral("It is red. ");
    ASSERT_NO_FATAL_FAILURE(checkedText(start));
    ASSERT_TRUE(typeKeys(QStringLiteral("ctrl+v")));
    ASSERT_TRUE(waitFor([&] { return hostText() == start + sentence; }, 30000)) << hostText().toStdString();

    const std::optional<QRect> pill =
        settledRect([&] { return AccessibleControls::screenRect(programPid(), writeWithAI); });
    ASSERT_TRUE(pill) << "no AI cursor offer after the paste";
    const std::set<uint32_t> before = session().programWindows();
    session().click(pill->center());
    ASSERT_TRUE(waitFor([&] { return session().newProgramWindow(before).has_value(); }, 30000))
        << "the pill opened no card";
    // A rewrite: a proposal button whose text is another sentence.
    std::optional<QRect> rewrite;
    ASSERT_TRUE(waitFor(
        [&] {
            return (rewrite = AccessibleControls::screenRect(programPid(), QStringLiteral("We came to help.")))
                .has_value();
        },
        30000))
        << "the card shows no rewrite";
    session().click(rewrite->center());
    EXPECT_TRUE(waitFor([&] { return hostText() == start + QStringLiteral("We came to help."); }, 30000))
        << "the host has " << hostText().toStdString();
}

// Checking paused: the underlines go; resumed, they are back before the next key.
TEST_P(ShippedJourneys, PausingCheckingTakesTheUnderlinesAwayAndResumingBringsThemBack) {
    ASSERT_NO_FATAL_FAILURE(ensureFollowing());
    ASSERT_NO_FATAL_FAILURE(checkedText(typoText));
    ASSERT_TRUE(waitFor([&] { return underlined(10, typoLength); }, 60000)) << "no underline to begin with";

    ASSERT_NO_FATAL_FAILURE(openPopover());
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("Pause checking")));
    ASSERT_TRUE(waitFor([&] { return m_shown->press(QStringLiteral("Until restart")); })) << "no pause menu";
    EXPECT_TRUE(waitFor([&] { return !underlined(10, typoLength); }, 30000)) << "paused, the underline stays";
    typeKeys(QStringLiteral("Escape"));

    ASSERT_NO_FATAL_FAILURE(openPopover());
    ASSERT_TRUE(waitFor([&] { return m_shown->press(QStringLiteral("Resume checking")); })) << "no resume button";
    // The popover shows the application's card again once checking goes on, under the name of
    // the program in front: the editor entry installed here that the host's class names.
    const QString toggle =
        QStringLiteral("Check texts in ") +
        Platform::applicationName({.windowClass = QStringLiteral("gedit")}, QStringLiteral("com.apple.TextEdit"))
            .value_or(QStringLiteral("gedit"));
    ASSERT_TRUE(waitFor([&] { return shown(toggle); })) << "still paused: no " << toggle.toStdString();
    typeKeys(QStringLiteral("Escape"));
    // Resumed by hand, the field in front is checked again at once: no key is needed.
    EXPECT_TRUE(waitFor([&] { return underlined(10, typoLength); }, 60000)) << "resumed, no underline came back";
}

// The back end hangs (stopped) while the user edits: before any answer the underline moves with
// its word, and goes once the edit changed the word.
TEST_P(ShippedJourneys, AnEditWhileTheBackEndHangsMovesTheUnderlineWithItsWordOrTakesItAway) {
    ASSERT_NO_FATAL_FAILURE(ensureFollowing());
    ASSERT_NO_FATAL_FAILURE(checkedText(typoText));
    ASSERT_TRUE(waitFor([&] { return underlined(10, typoLength); }, 60000)) << "no underline to begin with";
    const pid_t backend = pid_t(session().backend.processId());
    ASSERT_EQ(::kill(backend, SIGSTOP), 0);
    const auto resume = qScopeGuard([backend] { ::kill(backend, SIGCONT); });
    ASSERT_NO_FATAL_FAILURE(setHostText(QStringLiteral("Oh well, this is a tset. It works.")));
    const int moved = 19;
    EXPECT_TRUE(waitFor([&] { return underlined(moved, typoLength) && !underlined(10, typoLength); }, 30000))
        << "the underline did not go with its word";
    TestSupport::saveRender(ShippedProgramSession::grabScreen(),
                            QStringLiteral("shipped-journeys/moved-underline.png"));
    ASSERT_NO_FATAL_FAILURE(setHostText(QStringLiteral("Oh well, this is a test. It works.")));
    EXPECT_TRUE(waitFor([&] { return !underlined(moved, typoLength); }, 30000)) << "the fixed word stays underlined";
}

// A word added to the personal dictionary, signed in, stays added when both programs restart:
// the back end keeps it for the account.
TEST_P(ShippedJourneys, AWordAddedToTheDictionaryStaysAddedAfterBothProgramsRestart) {
    ASSERT_NO_FATAL_FAILURE(ensureFollowing());
    ASSERT_TRUE(session().programLogged(signedInLine)) << "the road needs the signed-in account";
    // "wrod" stays a typo: its underline tells that a check has been drawn.
    const QString text = QStringLiteral("A tset and a wrod. ");
    const int added = 2, other = 13;
    ASSERT_NO_FATAL_FAILURE(checkedText(text));
    ASSERT_TRUE(waitFor([&] { return underlined(added, typoLength) && underlined(other, typoLength); }, 60000))
        << "no underlines to begin with";
    watchShownObjects();
    const QList<QRectF> word = hostRects(added, typoLength);
    ASSERT_FALSE(word.isEmpty());
    session().click(Platform::qtRectFromAccessibility(word.front()).center().toPoint());
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("Add to dictionary")));
    EXPECT_TRUE(waitFor([&] { return !underlined(added, typoLength); }, 30000)) << "the added word stays underlined";

    session().stopProgram();
    session().stopBackend();
    ASSERT_TRUE(session().startBackend());
    session().startProgram();
    ASSERT_TRUE(waitFor([&] { return session().programRuns() && underlined(other, typoLength); }, 60000))
        << "no check after the restart";
    EXPECT_FALSE(underlined(added, typoLength)) << "the restart lost the added word";
}

// A second start while the program runs is a reopen: signed in, it opens the editor; opened
// again over the page it shows, the editor starts no time-out (which would turn the page into
// its error 30 s later).
TEST_P(ShippedJourneys, ASecondStartOpensTheEditorAndOpeningItAgainStartsNoTimeOut) {
    ASSERT_NO_FATAL_FAILURE(ensureFollowing());
    ASSERT_TRUE(session().programLogged(signedInLine)) << "the road needs the signed-in account";
    ASSERT_EQ(ShippedProgramSession::startAgain(), 0);
    std::optional<uint32_t> editor;
    ASSERT_TRUE(
        waitFor([&] { return (editor = session().programWindowTitled(QStringLiteral("Editor"))).has_value(); }, 60000))
        << "the first later start opened no editor";
    // The window's own process shows its loading view in the user's language (for a second after the
    // page is ready at least), not the keys of its texts.
    const pid_t editorProcess = session().x11->processOf(*editor).value_or(0);
    EXPECT_TRUE(waitFor(
        [&] { return AccessibleControls::showsText(editorProcess, QStringLiteral("Loading the editor…")); }, 30000))
        << "the editor's loading view showed no text of the user's language";
    ASSERT_TRUE(waitFor([&] { return session().programLogged("loading complete"); }, 60000))
        << "the editor's page never loaded";
    const qsizetype timeOuts = session().programOutput().count(timeOutStarted);
    ASSERT_EQ(ShippedProgramSession::startAgain(), 0);
    ASSERT_TRUE(waitFor([&] { return session().programOutput().count("🔍 Event: opened_editor") == 2; }, 30000))
        << "the second later start did not open the editor again";
    EXPECT_TRUE(holdsFor([&] { return session().programOutput().count(timeOutStarted) == timeOuts; },
                         std::chrono::milliseconds(1000)))
        << "opened again over its page, the editor started a time-out";
    EXPECT_EQ(session().programWindowsTitled(QStringLiteral("Editor")), 1);
}

// A keyring that refuses to store the account: the sign-in lasts a restart all the same.
TEST_P(ShippedJourneys, ASignInLastsARestartWhenTheKeyringRefusesIt) {
    ASSERT_NO_FATAL_FAILURE(ensureFollowing());
    session().stopProgram();
    ASSERT_TRUE(session().startKeyring(false)) << "gnome-keyring did not start";
    session().startProgram();
    ASSERT_NO_FATAL_FAILURE(signInThroughTheLink());
    EXPECT_TRUE(restartsSignedIn()) << "the restart lost the sign-in";
}

// With no back end configured the program starts its own and waits for nothing: its menu-bar
// item shows while that one is still loading its grammar (held back here, as on a slow machine),
// the first check answers spelling only, and the field gets its grammar once the back end is warm.
TEST_P(ShippedJourneys, ItsOwnBackEndStartsBehindTheMenuBarItemAndTheFirstCheckGetsGrammarOnceItIsWarm) {
    ASSERT_NO_FATAL_FAILURE(ensureFollowing());
    session().stopProgram();
    const QString ownBackendsConfiguration = session().config.filePath(QStringLiteral("Orthova/local-backend.json"));
    const auto configuredAgain = qScopeGuard([&] {
        session().stopProgram();
        QFile::remove(ownBackendsConfiguration);
        session().configure();
    });
    ASSERT_TRUE(
        writeJsonFile(session().config.filePath(QStringLiteral("Orthova/config.json")), {{"desktop_backend", "x11"}}));
    ASSERT_TRUE(writeJsonFile(ownBackendsConfiguration, {{"grammar", {{"loadAfterMs", 8000}}}}));
    // A slip only the grammar finds, and a typo.
    const QString text = QStringLiteral("This is an test. It has a tset.");
    const int grammarSlip = 8, typo = 26;
    ASSERT_NO_FATAL_FAILURE(setHostText(text));
    session().startProgram();

    const QByteArray warm = " is warm";
    ASSERT_TRUE(waitFor([&] { return session().statusButton().has_value(); }, 30000)) << "no menu-bar button";
    EXPECT_FALSE(session().programLogged(warm)) << "the menu-bar item waited for the back end";
    ASSERT_TRUE(waitFor([&] { return underlined(typo, typoLength); }, 60000)) << "the typo was never underlined";
    ASSERT_TRUE(waitFor([&] { return underlined(grammarSlip, 2, RuleType::grammar); }, 60000))
        << "the grammar never came";
    // The first check went before the back end was warm, without grammar; the field was checked
    // again once it was.
    const QByteArray output = session().programOutput();
    ASSERT_TRUE(output.contains(warm));
    EXPECT_LT(output.indexOf("POST /v2/check 200"), output.indexOf(warm));
    EXPECT_GT(output.indexOf("POST /v2/check 200", output.indexOf(warm)), 0);
}

// Quit from the popover's menu, confirmed in the alert: the process ends with status 0.
TEST_P(ShippedJourneys, QuittingFromThePopoverEndsTheProgramWithStatusZero) {
    ASSERT_NO_FATAL_FAILURE(ensureFollowing());
    ASSERT_NO_FATAL_FAILURE(openPopover());
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("More options")));
    // The menu's last item: its row at the menu's foot, since a menu's items do not tell their
    // own place.
    ASSERT_TRUE(waitFor([&] { return shown(quitText); })) << "no menu";
    const std::optional<QRect> menu = settledRect([&] { return m_shown->menuRect(); });
    ASSERT_TRUE(menu);
    session().click(QPoint(menu->center().x(), menu->bottom() - 12));
    ASSERT_TRUE(waitFor([&] { return AccessibleControls::showsText(programPid(), quitQuestion); }, 20000))
        << "no quit alert";
    // The alert's button: the welcome window has a quit button of the same text.
    ASSERT_TRUE(waitFor([&] { return AccessibleControls::pressIn(programPid(), quitQuestion, quitText); }));
    ASSERT_TRUE(session().program.waitForFinished(30000)) << "orthova did not end";
    EXPECT_EQ(session().program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(session().program.exitCode(), 0);
}
// The session announces an accessibility bus the program cannot reach (its address leads
// nowhere): the program says so and goes on running, following nothing, rather than ending
// inside libatspi at its next look for the bus.
TEST_P(ShippedJourneys, AnAccessibilityBusOutOfReachLeavesTheProgramRunning) {
    session().stopProgram();
    QProcessEnvironment unreachable;
    unreachable.insert(QStringLiteral("AT_SPI_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/at-spi-bus"));
    session().startProgram(unreachable);
    ASSERT_TRUE(waitFor(
        [&] {
            return session().programLogged("libatspi could not reach the accessibility bus") ||
                   !session().programRuns();
        },
        30000));
    // A second start hands its request to the running program, whose event loop goes on.
    EXPECT_EQ(ShippedProgramSession::startAgain(), 0);
    EXPECT_TRUE(session().programRuns());
    session().stopProgram();
    EXPECT_EQ(session().program.exitStatus(), QProcess::NormalExit);
}
TESTSUPPORT_CHILD_CASES("Hosts/ShippedJourneys.*");
INSTANTIATE_TEST_SUITE_P(Hosts, ShippedJourneys, TestSupport::textHostKinds(), TestSupport::textHostKindTestName);

}  // namespace
