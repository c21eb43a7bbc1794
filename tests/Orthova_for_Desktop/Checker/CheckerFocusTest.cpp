#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "CheckRoadFixture.h"
#include "CheckerTestSupport.h"
#include "Orthova_for_Desktop/Checker/CheckerFocus.h"
#include "Orthova_for_Desktop/RecordingCheckerTasks.h"
#include "Platform/LocalBackendAccess/LocalBackendAccess.h"
#include "support/LogCapture.h"

using namespace std::chrono_literals;
using namespace Orthova;
using Status = Checker::Status;
using Focus = AXMonitor::Focus;

namespace {

class CheckerFocusTest : public CheckRoadFixture {
protected:
    void SetUp() override {
        setHostText(QStringLiteral("Some text."));
        useRecordedTasks();
    }
    // The checker follows the monitor from here, starting its checks through the recorded tasks.
    void useRecordedTasks() {
        tasks.emplace(CheckerTasks::slot(), recorded);
        checker->start(recorded);
        drain();
        recorded->requests.clear();
        recorded->cancels = 0;
    }
    // A checker that shows one proposal of an earlier parse.
    void showProposals() {
        const ContentParser::TextPart part(*field, QStringLiteral("Some text."), std::nullopt, 0, 0,
                                           QStringLiteral("AXTextArea"), ContentParser::TextPartType::block,
                                           ContentParser::defaultTextPartSeparators());
        checker->applyResult({.parsedTree = ContentParser::ParsedTree({part}, {}, {}),
                              .coreProposals = {matchAt(0, 4)},
                              .correctionProposals = {CorrectionProposal(QStringLiteral("M_0_4"))}},
                             Status::proposals({.grammar = 1}, {}));
        checker->rememberAppliedProposals({matchAt(5, 4)});
        checker->isLanguageForced.set(true);
        recorded->requests.clear();
        recorded->cancels = 0;
    }

    std::shared_ptr<RecordingCheckerTasks> recorded = std::make_shared<RecordingCheckerTasks>();
};

TEST_F(CheckerFocusTest, EachRowOfTheDecisionTable) {
    const AppInfo neverEnabled = *AppInfo::neverEnabled().cbegin();
    AppGroupDefaults::shared()->setEnabledApps(QStringList{hostApp, neverEnabled.bundleID});
    const Platform::AXUIElement otherElement = desktop->addElement(*window, QStringLiteral("AXTextArea"));
    const auto with = [&](const std::function<void(Focus &)> &change) {
        Focus focus = fieldFocus();
        change(focus);
        return std::optional<Focus>(focus);
    };
    const std::optional<Focus> same = fieldFocus();
    const Status shown = Status::proposals({.grammar = 1}, {});
    const QString check = QStringLiteral("check org.example.Writer sending");

    struct Case {
        const char *name;
        std::optional<Focus> to;
        Status status;
        bool proposalsKept = false;
        bool treeKept = true;
        QStringList requests = {};
        bool appliedKept = true;
        bool languageForced = true;
        bool paused = false;
    };
    const Case cases[] = {
        {"no focus", std::nullopt, Status::Case::blocked, false, false},
        {"no element", with([](Focus &f) { f.element.reset(); }), Status::Case::blocked, false, false},
        {"unsupported element", with([](Focus &f) { f.supportsChecking = false; }), Status::Case::blocked},
        {"our add-in open", with([](Focus &f) { f.hasActivePlugin = true; }), Status::Case::blocked},
        {"never enabled", with([&](Focus &f) { f.app.appInfo = neverEnabled; }), Status::Case::blocked},
        {"paused", same, Status::Case::blocked, false, true, {}, true, true, true},
        {"not enabled", with([](Focus &f) { f.app.appInfo = AppInfo{QStringLiteral("org.example.Other")}; }),
         Status::Case::appDisabled},
        {"no text-field identifier", with([](Focus &f) { f.textFieldIdentifier.reset(); }), Status::Case::done},
        {"same element, parsed", same, shown, true, true, {QStringLiteral("positions org.example.Writer")}},
        {"same field, other element",
         with([&](Focus &f) { f.element = otherElement; }),
         shown,
         false,
         true,
         {check},
         false},
        {"other field",
         with([&](Focus &f) {
             f.textFieldIdentifier = QStringLiteral("field-2");
             f.element = otherElement;
         }),
         shown,
         false,
         true,
         {check},
         false,
         false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // The end of the row before's pause has done its own check by now.
        checker->checkingPauseState.set(row.paused ? CheckingPauseState::pausedIndefinitely()
                                                   : CheckingPauseState::notPaused());
        drain();
        showProposals();
        checker->handleFocusChanged(same, row.to);
        drain();
        EXPECT_EQ(checker->status.value(), row.status);
        EXPECT_EQ(checker->outcome().value().correctionProposals.size(), row.proposalsKept ? 1 : 0);
        EXPECT_EQ(checker->outcome().value().parsedTree.isNotEmpty(), row.treeKept);
        EXPECT_EQ(checker->appliedProposals().isEmpty(), !row.appliedKept);
        EXPECT_EQ(checker->isLanguageForced.value(), row.languageForced);
        EXPECT_EQ(recorded->requests, row.requests);
        // Every row that stops checking ends the check under way.
        EXPECT_EQ(recorded->cancels, row.status == shown ? 0 : 1);
    }
}

TEST_F(CheckerFocusTest, AnExpiredPauseEndsAndTheFieldIsChecked) {
    showProposals();
    const QDateTime past = QDateTime::currentDateTimeUtc().addSecs(-60);
    checker->checkingPauseState.set(CheckingPauseState::pausedUntil(past));
    checker->handleFocusChanged(std::nullopt, fieldFocus());
    drain();
    EXPECT_EQ(checker->checkingPauseState.value(), CheckingPauseState::notPaused());
    EXPECT_EQ(recorded->requests, QStringList{"check org.example.Writer sending"});
}

// The pause took the proposals away; resumed, the field in front is checked at once, without
// waiting for a key.
TEST_F(CheckerFocusTest, ResumingChecksTheFieldInFrontAtOnce) {
    focusField();
    drain();
    showProposals();
    checker->checkingPauseState.set(CheckingPauseState::pausedIndefinitely());
    drain();
    EXPECT_TRUE(recorded->requests.isEmpty());
    checker->checkingPauseState.set(CheckingPauseState::notPaused());
    drain();
    EXPECT_EQ(recorded->requests, QStringList{"check org.example.Writer sending"});

    // Resumed with no field in front, nothing is checked.
    checker->checkingPauseState.set(CheckingPauseState::pausedIndefinitely());
    monitor->focus.set(std::nullopt);
    drain();
    recorded->requests.clear();
    checker->checkingPauseState.set(CheckingPauseState::notPaused());
    drain();
    EXPECT_TRUE(recorded->requests.isEmpty());
}

// The checker starts while the user's LocalBackend still loads its grammar, whose first checks
// answer spelling only.
class CheckerFocusWhileTheBackEndWarmsUpTest : public CheckerFocusTest {
protected:
    void SetUp() override {
        installedAccess.emplace(Platform::LocalBackendAccess::slot(), access);
        CheckerFocusTest::SetUp();
    }

    std::shared_ptr<Platform::LocalBackendAccess> access =
        std::make_shared<Platform::LocalBackendAccess>(QUrl(QStringLiteral("http://127.0.0.1:9")), QString());
    std::optional<Platform::ScopedService<Platform::LocalBackendAccess>> installedAccess;
};

TEST_F(CheckerFocusWhileTheBackEndWarmsUpTest, TheFieldInFrontIsCheckedAgainEachTimeTheBackEndTurnsWarm) {
    focusField();
    drain();
    recorded->requests.clear();
    access->setReady("secret");
    drain();
    EXPECT_TRUE(recorded->requests.isEmpty());
    access->setWarm();
    drain();
    EXPECT_EQ(recorded->requests, QStringList{"check org.example.Writer sending"});

    // Started again after a crash, it is cold until it says otherwise; with no field in front,
    // nothing is checked.
    for (const bool withField : {true, false}) {
        SCOPED_TRACE(withField);
        if (!withField)
            monitor->focus.set(std::nullopt);
        access->setStarting();
        drain();
        recorded->requests.clear();
        access->setReady("secret");
        access->setWarm();
        drain();
        EXPECT_EQ(recorded->requests, withField ? QStringList{"check org.example.Writer sending"} : QStringList());
    }
}

TEST_F(CheckerFocusTest, AFieldWithoutIdentifierIsLoggedAsDone) {
    LogCapture log({.category = QStringLiteral("Checker")});
    Focus focus = fieldFocus();
    focus.textFieldIdentifier.reset();
    checker->handleFocusChanged(std::nullopt, focus);
    EXPECT_EQ(checker->status.value(), Status::Case::done);
    EXPECT_TRUE(
        log.lines().contains("❌🖍️ org.example.Writer > no instance ID for focus element > set status Done"));
}

TEST_F(CheckerFocusTest, AnApplicationThatIsNotCheckedIsNamedOncePerActivation) {
    LogCapture log({.category = QStringLiteral("Checker"), .lowest = Platform::LogLevel::Info});
    const QString browser = QStringLiteral("org.mozilla.firefox");
    const QString other = QStringLiteral("org.example.Other");
    const Platform::AXUIElement otherElement = desktop->addElement(*window, QStringLiteral("AXTextArea"));
    const auto focusIn = [&](const QString &app, const Platform::AXUIElement &element) {
        Focus focus = fieldFocus();
        focus.app.appInfo = AppInfo{app};
        focus.element = element;
        return std::optional<Focus>(focus);
    };
    const QString neverChecked = browser + QStringLiteral(" is never checked");
    const QString notEnabled = other + QStringLiteral(" is not checked: it is not among the enabled applications");
    const auto noticesOf = [&] {
        QStringList notices;
        for (const QString &line : log.lines())
            if (line.startsWith(u"🖍️"))
                notices << line;
        return notices;
    };

    // Keystrokes and other elements of the same application say nothing more.
    for (const Platform::AXUIElement &element : {*field, otherElement, *field})
        checker->handleFocusChanged(std::nullopt, focusIn(browser, element));
    checker->handleFocusChanged(std::nullopt, std::nullopt);
    checker->handleFocusChanged(std::nullopt, focusIn(browser, *field));
    checker->handleFocusChanged(std::nullopt, focusIn(hostApp, *field));
    checker->handleFocusChanged(std::nullopt, focusIn(other, *field));
    checker->handleFocusChanged(std::nullopt, focusIn(other, otherElement));
    checker->handleFocusChanged(std::nullopt, focusIn(browser, *field));
    drain();
    const QStringList notices = noticesOf();
    ASSERT_EQ(notices.size(), 3) << notices.join(u'\n').toStdString();
    EXPECT_TRUE(notices[0].contains(neverChecked));
    EXPECT_TRUE(notices[1].contains(notEnabled));
    EXPECT_TRUE(notices[2].contains(neverChecked));
}

// The editor window clears the focus and then writes blocked itself; the cleared focus arrives
// queued, after that write, and keeps it.
TEST_F(CheckerFocusTest, TheFollowedMonitorChecksANewFocusAndBlocksAClearedOne) {
    focusField();
    drain();
    EXPECT_EQ(recorded->requests, QStringList{"check org.example.Writer sending"});

    showProposals();
    monitor->focus.set(std::nullopt);
    checker->status.set(Status::Case::blocked);
    drain();
    EXPECT_EQ(checker->status.value(), Status::Case::blocked);
    EXPECT_TRUE(checker->outcome().value().correctionProposals.isEmpty());
    EXPECT_TRUE(checker->outcome().value().parsedTree.isEmpty());
    EXPECT_TRUE(recorded->requests.isEmpty());
}

TEST_F(CheckerFocusTest, DocumentFocusChangedByElementOrByPageLayout) {
    const Focus snapshot = fieldFocus();
    const Platform::AXUIElement other = desktop->addElement(*window, QStringLiteral("AXTextArea"));
    EXPECT_FALSE(documentFocusChanged(snapshot, *field, hostApp));
    EXPECT_TRUE(documentFocusChanged(snapshot, other, hostApp));
    EXPECT_TRUE(documentFocusChanged(std::nullopt, *field, hostApp));
    Focus withoutElement = snapshot;
    withoutElement.element.reset();
    EXPECT_TRUE(documentFocusChanged(withoutElement, *field, hostApp));

    // A paged document: the window's title and the page layout the element lies in.
    desktop->setAttribute(*window, QStringLiteral("AXTitle"), QStringLiteral("Report.docx"));
    const Platform::AXUIElement layout = desktop->addElement(*window, QStringLiteral("AXLayoutArea"));
    const Platform::AXUIElement paragraph = desktop->addElement(layout, QStringLiteral("AXTextArea"));
    const Platform::AXUIElement otherLayout = desktop->addElement(*window, QStringLiteral("AXLayoutArea"));
    const Platform::AXUIElement elsewhere = desktop->addElement(otherLayout, QStringLiteral("AXTextArea"));
    Focus document = snapshot;
    document.documentTitle = QStringLiteral("Report.docx");
    document.documentElement = layout;
    const auto changed = [&](const Focus &from, const Platform::AXUIElement &to) {
        return documentFocusChanged(from, to, QStringLiteral("com.microsoft.Word"));
    };
    EXPECT_FALSE(changed(document, paragraph));
    EXPECT_TRUE(changed(document, elsewhere));
    EXPECT_TRUE(changed(document, *field));  // in no page layout
    Focus renamed = document;
    renamed.documentTitle = QStringLiteral("Other.docx");
    EXPECT_TRUE(changed(renamed, paragraph));
    Focus untitled = document;
    untitled.documentTitle.reset();
    EXPECT_TRUE(changed(untitled, paragraph));
    Focus withoutLayout = document;
    withoutLayout.documentElement.reset();
    EXPECT_TRUE(changed(withoutLayout, paragraph));
    EXPECT_FALSE(documentFocusChanged(document, paragraph, QStringLiteral("com.apple.iWork.Pages")));
}

// The message being written is the whole web area around the focused element.
TEST_F(CheckerFocusTest, TheMailTextIsTheWebAreaAroundTheFocus) {
    const QString mail = QStringLiteral("com.apple.mail");
    const Platform::AXUIElement webArea = desktop->addElement(*window, QStringLiteral("AXWebArea"));
    const Platform::AXUIElement greeting = desktop->addElement(webArea, QStringLiteral("AXStaticText"));
    desktop->setText(greeting, QStringLiteral("Dear Ann,"));
    const Platform::AXUIElement body = desktop->addElement(webArea, QStringLiteral("AXTextArea"));
    desktop->setText(body, QStringLiteral("see you soon."));
    Focus focus = fieldFocus();
    focus.element = body;
    monitor->focus.set(focus);
    const QString whole = AccessibilityExtensions::textFromTextMarkers(webArea);
    ASSERT_TRUE(whole.contains(QStringLiteral("Dear Ann,")));
    EXPECT_EQ(checker->getFullText(mail), whole);
    EXPECT_FALSE(checker->getFullText(hostApp));

    focusField();  // outside any web area
    EXPECT_EQ(checker->getFullText(mail), QString());

    LogCapture log({.category = QStringLiteral("Checker")});
    monitor->focus.set(std::nullopt);
    EXPECT_FALSE(checker->getFullText(mail));
    EXPECT_EQ(log.lines(), QStringList{"getFullText(fromApp:) > no focus element"});
}

}  // namespace
