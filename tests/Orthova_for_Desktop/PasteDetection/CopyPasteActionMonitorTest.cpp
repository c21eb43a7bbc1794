#include "Orthova_for_Desktop/Checker/DesktopChecker.h"
#include "Orthova_for_Desktop/PasteDetection/DesktopClipboardObserver.h"
#include "Orthova_for_Desktop/PasteDetection/DesktopCopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/PasteDetection/DesktopFocusedTextObserver.h"
#include "Orthova_for_Desktop/RecordingCheckerTasks.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/Published/Published.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"
#include "ScreenOverlay/DisplayLinkTimer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Orthova;
using namespace Platform;
using PasteDetection::DesktopClipboardObserver;
using PasteDetection::DesktopCopyPasteActionMonitor;
using Source = PasteboardSnapshot::Source;

namespace {

// A simulated desktop with one host application in front, its window titled.
class SimulatedHost {
public:
    explicit SimulatedHost(const QString &bundleID) {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 640;
        facts.bundleIdentifier = bundleID;
        facts.name = QStringLiteral("Host");
        const AXUIElement window = desktop->addWindow(desktop->launchApplication(facts), 64, QRectF(0, 0, 400, 300));
        desktop->setAttribute(window, QStringLiteral("AXTitle"), QStringLiteral("~/src: make"));
        field = desktop->addElement(window, QStringLiteral("AXTextArea"));
        desktop->activate(facts.pid);
        desktop->focusElement(*field);
    }

    std::shared_ptr<SimulatedDesktop> desktop = SimulatedDesktop::create();
    ScopedService<AXBackend> installDesktop{AXBackend::slot(), desktop};
    ScopedService<Workspace> installWorkspace{Workspace::slot(), std::make_shared<SimulatedWorkspace>(desktop)};
    std::optional<AXUIElement> field;
};

class ClipboardObserverPoll : public testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&observer, &ClipboardObserver::snapshotTaken,
                         [this](const PasteboardSnapshot &snapshot) { snapshots.push_back(snapshot); });
    }

    SimulatedHost host{QStringLiteral("kitty")};
    DesktopClipboardObserver observer;
    std::vector<PasteboardSnapshot> snapshots;
};

TEST_F(ClipboardObserverPoll, TheFirstPollPublishesOnceThenEachChange) {
    Pasteboard::general().setString(QStringLiteral("at start"));
    observer.poll();
    observer.poll();
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(
        snapshots[0],
        (PasteboardSnapshot{Pasteboard::general().changeCount(), false, QStringLiteral("at start"),
                            Source{Source::TitleInspected{QStringLiteral("kitty"), QStringLiteral("~/src: make")}}}));

    const qint64 own = Pasteboard::general().setString(QStringLiteral("a\r\nb\rc\n"));
    observer.ownWriteProvider = [own](qint64 count) { return count == own; };
    observer.titleSuppressionProvider = [] { return true; };
    observer.poll();
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[1],
              (PasteboardSnapshot{own, true, QStringLiteral("a\nb\nc\n"),
                                  Source{Source::TitleInspected{QStringLiteral("kitty"), std::nullopt}}}));

    // Nothing of the plain-text types: empty text.
    Pasteboard::general().setString(QStringLiteral("<b>x</b>"), QStringLiteral("application/x-other"));
    observer.poll();
    ASSERT_EQ(snapshots.size(), 3u);
    EXPECT_EQ(snapshots[2].text, QString());
    EXPECT_FALSE(snapshots[2].isOwnWrite);
}

TEST_F(ClipboardObserverPoll, PollsSevenTimesASecondOnceStarted) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    ScopedService<ScreenOverlay::DisplayLinkTimer> timer{
        ScreenOverlay::DisplayLinkTimer::slot(),
        std::make_shared<ScreenOverlay::DisplayLinkTimer>([] { return 60.0; })};
    int reads = 0;
    observer.ownWriteProvider = [&reads](qint64) { return ++reads, false; };
    observer.start();
    observer.start();
    for (int copy = 0; copy < 7; ++copy) {
        Pasteboard::general().setString(QString::number(copy));
        clock->advance(150ms);
    }
    EXPECT_EQ(reads, 7);
    EXPECT_EQ(snapshots.size(), 7u);
}

// The monitor between two observers whose publications the test makes.
class CopyPasteActionMonitorTest : public testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&monitor, &CopyPasteActionMonitor::textEdited,
                         [this](int number) { edits.push_back(number); });
        QObject::connect(&monitor, &CopyPasteActionMonitor::detectedPaste,
                         [this](const DetectedPaste &paste) { pastes.push_back(paste); });
        monitor.start();
    }
    void copy(const QString &text, bool ownWrite = false) {
        Q_EMIT clipboard->snapshotTaken({++changeCount, ownWrite, text, source});
    }
    void seed(const QString &text) {
        Q_EMIT focusedText->updated({FocusedTextUpdate::Kind::seed, {text, *host.field, 0}});
    }
    void read(const QString &text, int64_t baseOffset = 0) {
        Q_EMIT focusedText->updated({FocusedTextUpdate::Kind::reading, {text, *host.field, baseOffset}});
    }

    SimulatedHost host{QStringLiteral("org.example.Host")};
    const Source source{Source::App{QStringLiteral("org.example.Browser"), QStringLiteral("Browser")}};
    std::shared_ptr<ClipboardObserver> clipboard = ClipboardObserver::makeStandIn();
    std::shared_ptr<FocusedTextObserver> focusedText = FocusedTextObserver::makeStandIn();
    DesktopCopyPasteActionMonitor monitor{clipboard, focusedText};
    qint64 changeCount = 0;
    std::vector<int> edits;
    std::vector<DetectedPaste> pastes;
};

TEST_F(CopyPasteActionMonitorTest, APasteIsFoundInTheFieldAtItsPlaceInTheElement) {
    seed(QStringLiteral("xyz"));
    copy(QStringLiteral("abc"));
    read(QStringLiteral("xyabcz"), 40);
    EXPECT_EQ(edits, std::vector<int>{1});
    ASSERT_EQ(pastes.size(), 1u);
    EXPECT_EQ(pastes[0].range, (TextRange{42, 3}));
    EXPECT_EQ(pastes[0].text, u"abc");
    EXPECT_EQ(pastes[0].element, *host.field);
    EXPECT_EQ(pastes[0].source, source);
    EXPECT_EQ(pastes[0].editSequence, 1);

    // A multi-line clipboard that the field keeps with CR LF: the field's version is reported.
    copy(QStringLiteral("first line\nsecond line"));
    read(QStringLiteral("xyabcfirst line\r\nsecond linez"));
    ASSERT_EQ(pastes.size(), 2u);
    EXPECT_EQ(pastes[1].range, (TextRange{5, 23}));
    EXPECT_EQ(pastes[1].text, u"first line\r\nsecond line");
}

TEST_F(CopyPasteActionMonitorTest, EditsThatAreNoPastesAreOnlyNumbered) {
    read(QStringLiteral("before any seed"));
    EXPECT_TRUE(edits.empty()) << "a first reading is the reference";
    seed(QStringLiteral("hello world"));
    read(QStringLiteral("hello world"));
    EXPECT_TRUE(edits.empty()) << "no change";
    read(QStringLiteral("hello"));  // before any copy
    copy(QStringLiteral("world"));
    read(QStringLiteral("hel"));  // a deletion
    copy(QStringLiteral("lo wor"), true);
    read(QStringLiteral("hello wor"));  // our own write pasted
    copy(QStringLiteral("0123456789"));
    read(QStringLiteral("hello wor01234567"));  // 8 of 10
    EXPECT_EQ(edits, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(pastes.empty());
}

TEST_F(CopyPasteActionMonitorTest, TheSameClipboardPastedTwiceGivesConsecutiveEdits) {
    seed(QString());
    copy(QStringLiteral("word "));
    read(QStringLiteral("word "));
    read(QStringLiteral("word word "));
    ASSERT_EQ(pastes.size(), 2u);
    EXPECT_EQ(pastes[0].editSequence, 1);
    EXPECT_EQ(pastes[1].editSequence, 2);
    EXPECT_EQ(pastes[1].range, (TextRange{5, 5}));
    // A paste over a selection counts by what it inserted, whatever it removed.
    read(QStringLiteral("word x"));
    copy(QStringLiteral("many words"));
    read(QStringLiteral("many words"));
    EXPECT_EQ(edits, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(pastes.size(), 3u);
    EXPECT_EQ(pastes[2].range, (TextRange{0, 10}));
}

// The whole road of an edit on a simulated field up to the checker: the focused text observer
// reads it, the monitor numbers it and finds the paste, and the checker asks for one check.
TEST(CopyPasteActionMonitorRoad, APasteLeadsToOneRecheck) {
    SimulatedHost host{QStringLiteral("org.example.Host")};
    host.desktop->setText(*host.field, QStringLiteral("xyz"));
    const auto clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    const auto recorded = std::make_shared<RecordingCheckerTasks>();
    ScopedService<CheckerTasks> installTasks{CheckerTasks::slot(), recorded};

    const auto clipboard = ClipboardObserver::makeStandIn();
    const auto focusedText = std::make_shared<PasteDetection::DesktopFocusedTextObserver>();
    Published<std::optional<FocusedTextFocus>> focus{std::nullopt};
    QObject textChanges;
    focusedText->focusProvider = [&focus](QObject *context,
                                          std::function<void(const std::optional<FocusedTextFocus> &)> receive) {
        return focus.subscribe(context, std::move(receive));
    };
    focusedText->textChangedProvider = [&textChanges](QObject *context, std::function<void()> receive) {
        return QObject::connect(&textChanges, &QObject::objectNameChanged, context,
                                [receive = std::move(receive)](const QString &) { receive(); });
    };
    const auto monitor = std::make_shared<DesktopCopyPasteActionMonitor>(clipboard, focusedText);
    ScopedService<CopyPasteActionMonitor> installMonitor{CopyPasteActionMonitor::slot(), monitor};
    std::vector<DetectedPaste> pastes;
    QObject::connect(monitor.get(), &CopyPasteActionMonitor::detectedPaste,
                     [&pastes](const DetectedPaste &paste) { pastes.push_back(paste); });
    DesktopChecker checker(
        {.monitor = AXMonitor::makeStandIn(), .detector = LanguageDetector::makeStandIn(), .pasteMonitor = monitor});
    checker.start(recorded);
    monitor->start();

    focus.set(FocusedTextFocus{QStringLiteral("field"), *host.field, QStringLiteral("org.example.Host"), true});
    Q_EMIT clipboard->snapshotTaken({1, false, QStringLiteral("abc"), Source{}});
    host.desktop->setText(*host.field, QStringLiteral("xyabcz"));
    textChanges.setObjectName(QStringLiteral("changed"));
    QCoreApplication::processEvents();
    ASSERT_EQ(pastes.size(), 1u);
    EXPECT_EQ(pastes[0].range, (TextRange{2, 3}));
    clock->advance(DesktopChecker::textChangeDelay);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorded->requests, QStringList{QStringLiteral("check nil sending")});
}

}  // namespace
