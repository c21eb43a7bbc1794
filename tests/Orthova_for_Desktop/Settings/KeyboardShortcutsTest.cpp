// The global shortcuts over simulated key grabs: what is stored in the program's suite, what the
// recorders refuse and record, and what the three handlers do for the focused application.
#include "../FrontmostWorkspace.h"
#include "../MenuBar/MenuBarFakes.h"
#include "../MenuBar/PopoverFakes.h"
#include "../MockTracker.h"
#include "../Paraphrasing/FakeParaphrasingController.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Settings/DesktopKeyboardShortcuts.h"
#include "Orthova_for_Desktop/Settings/GlobalKeyboardShortcutsController.h"
#include "Orthova_for_Desktop/Settings/ShortcutRecorderView.h"
#include "Orthova_for_Desktop/Settings/ShortcutsSettingsView.h"
#include "Platform/Accessibility/UserChosenRequests.h"
#include "Platform/GlobalShortcuts/Simulated/SimulatedGlobalShortcuts.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "support/TemporarySettings.h"
#include "support/TextFit.h"
#include "support/ViewRender.h"

#include <QApplication>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QTest>

using namespace Orthova;
using Platform::ScopedService;
using Platform::SimulatedGlobalShortcuts;
using Platform::TextRange;
using testing::_;
using testing::Field;
using testing::InSequence;

namespace {

const QKeyCombination ctrlAltP(Qt::ControlModifier | Qt::AltModifier, Qt::Key_P);
const QKeyCombination ctrlAltC(Qt::ControlModifier | Qt::AltModifier, Qt::Key_C);
const QKeyCombination ctrlAltShiftL(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_L);

// The correction card as the shortcut reaches it.
class TogglingCard final : public ProposalCardController {
public:
    void hideCard(bool) override {}
    void showMailSmartReply() override {}
    void showCorrectionCard(const CorrectionProposal &) override {}
    void toggleCorrectionCard(TextRange selection) override {
        toggles.push_back(selection);
        togglesAsTheUsers.push_back(Platform::UserChosenRequests::areOpen());
    }
    std::vector<TextRange> toggles;
    std::vector<bool> togglesAsTheUsers;
};

Platform::RunningApplication runningApp(const QString &bundleID) { return runningApplication(42, bundleID); }

void runQueuedTasks() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class KeyboardShortcutsFixture : public TemporarySettings<> {
protected:
    KeyboardShortcutsFixture() : TemporarySettings(QStringLiteral("test.keyboard-shortcuts")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        installStore.emplace(AppGroupDefaults::slot(), store);
        shortcuts = std::make_shared<DesktopKeyboardShortcuts>(store->defaults(), grabs);
        installShortcuts.emplace(KeyboardShortcuts::slot(), shortcuts);
    }
    Platform::UserDefaults &suite() { return store->defaults(); }
    std::optional<QString> stored(const ShortcutName &name) {
        return suite().stringForKey(DesktopKeyboardShortcuts::storageKey(name));
    }

    std::shared_ptr<SimulatedGlobalShortcuts> grabs = std::make_shared<SimulatedGlobalShortcuts>();
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::optional<ScopedService<AppGroupDefaults>> installStore;
    std::shared_ptr<DesktopKeyboardShortcuts> shortcuts;
    std::optional<ScopedService<KeyboardShortcuts>> installShortcuts;
};

using KeyboardShortcutsStore = KeyboardShortcutsFixture;

TEST_F(KeyboardShortcutsStore, FirstStartStoresTheDefaultsAndGrabsThemForTheirHandlers) {
    int releases = 0;
    shortcuts->onKeyUp(ShortcutName::openInEditorShortcut(), [] {});
    shortcuts->onKeyUp(ShortcutName::paraphrasingOpen(), [&] { ++releases; });
    shortcuts->onKeyUp(ShortcutName::correctionOpen(), [] {});

    EXPECT_EQ(stored(ShortcutName::openInEditorShortcut()), QStringLiteral("Ctrl+Alt+Shift+L"));
    EXPECT_EQ(stored(ShortcutName::paraphrasingOpen()), QStringLiteral("Ctrl+Alt+P"));
    EXPECT_EQ(stored(ShortcutName::correctionOpen()), QStringLiteral("Ctrl+Alt+C"));
    EXPECT_EQ(grabs->grabbed(), (QList<QKeyCombination>{ctrlAltShiftL, ctrlAltP, ctrlAltC}));
    EXPECT_EQ(shortcuts->shortcutDescription(ShortcutName::openInEditorShortcut()),
              QKeySequence(ctrlAltShiftL).toString(QKeySequence::NativeText));

    grabs->pressAndRelease(ctrlAltP);
    grabs->pressAndRelease(ctrlAltC);
    EXPECT_EQ(releases, 1);
}

TEST_F(KeyboardShortcutsStore, AStoredCombinationWinsOverTheDefaultAndAChangeGrabsAgain) {
    suite().setObject(DesktopKeyboardShortcuts::storageKey(ShortcutName::paraphrasingOpen()),
                      QStringLiteral("Ctrl+Alt+X"));
    int releases = 0;
    QStringList changed;
    QObject::connect(shortcuts.get(), &KeyboardShortcuts::shortcutChanged,
                     [&](const QString &name) { changed << name; });
    shortcuts->onKeyUp(ShortcutName::paraphrasingOpen(), [&] { ++releases; });
    const QKeyCombination ctrlAltX(Qt::ControlModifier | Qt::AltModifier, Qt::Key_X);
    EXPECT_EQ(grabs->grabbed(), QList<QKeyCombination>{ctrlAltX});

    const QKeyCombination superY(Qt::MetaModifier, Qt::Key_Y);
    shortcuts->setShortcut(ShortcutName::paraphrasingOpen(), superY);
    EXPECT_EQ(grabs->grabbed(), QList<QKeyCombination>{superY});
    EXPECT_TRUE(shortcuts->holds(superY));
    EXPECT_FALSE(shortcuts->holds(ctrlAltX)) << "the combination before is the host's again";
    grabs->pressAndRelease(superY);
    EXPECT_EQ(releases, 1);

    shortcuts->resetShortcut(ShortcutName::paraphrasingOpen());
    EXPECT_EQ(grabs->grabbed(), QList<QKeyCombination>{ctrlAltP});
    EXPECT_EQ(changed, (QStringList{"Paraphrasing_Open", "Paraphrasing_Open"}));
}

TEST_F(KeyboardShortcutsStore, AGrabHeldElsewhereLeavesTheShortcutStoredButSilent) {
    grabs->setHeldElsewhere(ctrlAltC, true);
    int releases = 0;
    shortcuts->onKeyUp(ShortcutName::correctionOpen(), [&] { ++releases; });
    EXPECT_TRUE(grabs->grabbed().isEmpty());
    EXPECT_EQ(shortcuts->shortcut(ShortcutName::correctionOpen()), ctrlAltC);
    EXPECT_FALSE(shortcuts->holds(ctrlAltC)) << "its keys still go to the host";

    grabs->setHeldElsewhere(ctrlAltC, false);
    const QKeyCombination ctrlAltV(Qt::ControlModifier | Qt::AltModifier, Qt::Key_V);
    shortcuts->setShortcut(ShortcutName::correctionOpen(), ctrlAltV);
    grabs->pressAndRelease(ctrlAltV);
    EXPECT_EQ(releases, 1);
}

TEST_F(KeyboardShortcutsStore, AClearedShortcutStaysClearedForANewComponentAndRecordsEmpty) {
    EXPECT_CALL(*tracker,
                trackAmplitudeEvent(TrackerEvent(TrackerEvent::shortcut_changed),
                                    std::optional(TrackerContext(TrackerContext::settings)), false,
                                    Tracker::EventType(Tracker::EventType::user), std::optional<QString>(), QVariant(),
                                    QVariantMap{{"shortcut_name", "Paraphrasing_Open"}, {"key_combination", "empty"}}));
    shortcuts->onKeyUp(ShortcutName::paraphrasingOpen(), [] {});
    ShortcutRecorderView recorder(ShortcutName::paraphrasingOpen(), std::nullopt);
    recorder.clearButton()->click();

    EXPECT_EQ(stored(ShortcutName::paraphrasingOpen()), QString());
    EXPECT_TRUE(grabs->grabbed().isEmpty());
    EXPECT_TRUE(recorder.recorder()->keySequence().isEmpty());

    installShortcuts.reset();
    shortcuts.reset();
    const auto restarted = std::make_shared<DesktopKeyboardShortcuts>(suite(), grabs);
    restarted->onKeyUp(ShortcutName::paraphrasingOpen(), [] {});
    EXPECT_EQ(restarted->shortcut(ShortcutName::paraphrasingOpen()), std::nullopt);
    EXPECT_EQ(restarted->shortcutDescription(ShortcutName::paraphrasingOpen()), std::nullopt);
    EXPECT_TRUE(grabs->grabbed().isEmpty());
}

using ShortcutRecorder = KeyboardShortcutsFixture;

TEST_F(ShortcutRecorder, StoresThenRecordsTheEventThenCallsBackThenRefreshesTheProperties) {
    testing::MockFunction<void(std::optional<QKeyCombination>)> onChange;
    const QKeyCombination ctrlAltK(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K);
    {
        InSequence order;
        EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::shortcut_changed), _, _, _, _, _,
                                                  QVariantMap{{"shortcut_name", "Correction_Open"},
                                                              {"key_combination", "Ctrl+Alt+K"}}));
        EXPECT_CALL(onChange, Call(std::optional(ctrlAltK))).WillOnce([&] {
            EXPECT_EQ(stored(ShortcutName::correctionOpen()), QStringLiteral("Ctrl+Alt+K")) << "stored first";
        });
        EXPECT_CALL(*tracker, updateUserProperties());
    }
    ShortcutRecorderView recorder(ShortcutName::correctionOpen(), QStringLiteral("info"), onChange.AsStdFunction());
    EXPECT_EQ(recorder.recorder()->keySequence(), QKeySequence(ctrlAltC));
    recorder.show();
    recorder.recorder()->setFocus();
    QTest::keyClick(recorder.recorder(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(recorder.recorder()->keySequence(), QKeySequence(ctrlAltK)) << "the first chord only";
}

struct RefusalCase {
    const char *label;
    const ShortcutName &(*name)();
    QKeyCombination combination;
    bool refused;
};

TEST_F(ShortcutRecorder, RefusesTypingKeysAndTheEditorsCtrlSKeepingThePreviousValue) {
    const RefusalCase cases[] = {
        {"bare A", &ShortcutName::paraphrasingOpen, QKeyCombination(Qt::Key_A), true},
        {"Shift+A", &ShortcutName::correctionOpen, QKeyCombination(Qt::ShiftModifier, Qt::Key_A), true},
        {"Ctrl+S for the editor", &ShortcutName::openInEditorShortcut, QKeyCombination(Qt::ControlModifier, Qt::Key_S),
         true},
        {"Ctrl+S elsewhere", &ShortcutName::correctionOpen, QKeyCombination(Qt::ControlModifier, Qt::Key_S), false},
        {"F5 alone", &ShortcutName::paraphrasingOpen, QKeyCombination(Qt::Key_F5), false},
        {"Super+E for the editor", &ShortcutName::openInEditorShortcut, QKeyCombination(Qt::MetaModifier, Qt::Key_E),
         false},
    };
    for (const RefusalCase &refusal : cases) {
        SCOPED_TRACE(refusal.label);
        const ShortcutName &name = refusal.name();
        suite().removeObject(DesktopKeyboardShortcuts::modifiedDefaultKey);
        shortcuts->resetShortcut(name);
        const std::optional<QString> before = stored(name);
        EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::shortcut_changed), _, _, _, _, _, _))
            .Times(refusal.refused ? 0 : 1);
        ShortcutsSettingsView page(suite());
        ShortcutRecorderView *recorder =
            name.name == ShortcutName::openInEditorShortcut().name ? page.openInEditorRecorder()
            : name.name == ShortcutName::paraphrasingOpen().name   ? page.paraphrasingRecorder()
                                                                   : page.correctionRecorder();
        recorder->record(refusal.combination);
        testing::Mock::VerifyAndClearExpectations(tracker.get());
        if (refusal.refused) {
            EXPECT_EQ(stored(name), before);
            EXPECT_EQ(recorder->recorder()->keySequence(), QKeySequence(*name.defaultShortcut));
        } else {
            EXPECT_EQ(shortcuts->shortcut(name), refusal.combination);
        }
        const bool editorChanged = !refusal.refused && name.name == ShortcutName::openInEditorShortcut().name;
        EXPECT_EQ(suite().contains(DesktopKeyboardShortcuts::modifiedDefaultKey), editorChanged);
    }
}

TEST_F(ShortcutRecorder, TheEditorRowIsDisabledForALocalOrOtherServerOnly) {
    const std::pair<std::optional<QString>, bool> cases[] = {
        {QStringLiteral("local"), false},
        {QStringLiteral("other"), false},
        {QStringLiteral("cloud"), true},
        {QStringLiteral("Local"), true},
        {std::nullopt, true},
    };
    for (const auto &[serverType, enabled] : cases) {
        SCOPED_TRACE(serverType.value_or("(none)").toStdString());
        suite().setObject(QStringLiteral("serverType"), serverType ? QVariant(*serverType) : QVariant());
        ShortcutsSettingsView page(suite());
        EXPECT_EQ(page.openInEditorRecorder()->isEnabled(), enabled);
        EXPECT_TRUE(page.paraphrasingRecorder()->isEnabled());
        EXPECT_TRUE(page.correctionRecorder()->isEnabled());
    }
}

TEST_F(ShortcutRecorder, EveryDescriptionWrapsAtTheSameWidthAndShowsAllOfItsText) {
    ShortcutsSettingsView page(suite());
    page.setFixedWidth(650);
    page.adjustSize();
    page.show();
    QCoreApplication::processEvents();
    QList<int> widths;
    for (const ShortcutRecorderView *recorder :
         {page.paraphrasingRecorder(), page.correctionRecorder(), page.openInEditorRecorder()}) {
        const QList<QLabel *> descriptions = recorder->findChildren<QLabel *>();
        ASSERT_EQ(descriptions.size(), 1);
        widths.append(descriptions.front()->width());
    }
    EXPECT_EQ(widths, QList<int>(3, widths.front())) << "a short description wraps narrower than the others";
    EXPECT_EQ(TestSupport::clippedTexts(page), "");
}

TEST_F(ShortcutRecorder, RendersTheShortcutsPageForCloudAndLocal) {
    for (const char *server : {"cloud", "local"}) {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            const ScopedAppearance look(appearance);
            suite().setObject(QStringLiteral("serverType"), QString::fromLatin1(server));
            ShortcutsSettingsView page(suite());
            page.setFixedWidth(650);
            TestSupport::saveRender(
                page, QStringLiteral("settings/shortcuts-%1-%2.png")
                          .arg(QLatin1String(server), appearance == Appearance::light ? "light" : "dark"));
        }
    }
}

// A Wayland session's grabs hear no key typed into a native window: the page says where the
// shortcuts work, and only there.
TEST_F(ShortcutRecorder, SaysOnAWaylandSessionThatTheShortcutsWorkInXWaylandWindowsOnly) {
    const ScopedService<Platform::GlobalShortcutGrabs> installGrabs(Platform::GlobalShortcutGrabs::slot(), grabs);
    {
        ShortcutsSettingsView x11(suite());
        EXPECT_EQ(x11.sessionNote(), nullptr);
    }
    grabs->setHearsXWaylandWindowsOnly(true);
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance look(appearance);
        ShortcutsSettingsView wayland(suite());
        ASSERT_NE(wayland.sessionNote(), nullptr);
        EXPECT_TRUE(
            wayland.sessionNote()->text().contains(QStringLiteral("only in applications that run through XWayland")));
        wayland.setFixedWidth(650);
        TestSupport::saveRender(wayland, QStringLiteral("settings/shortcuts-wayland-%1.png")
                                             .arg(appearance == Appearance::light ? "light" : "dark"));
    }
}

// The three handlers, over a focused application of the test's choice.
class GlobalShortcutHandlersFixture : public KeyboardShortcutsFixture {
protected:
    void focusOn(const QString &bundleID) { monitor->focusOn(bundleID); }

    std::shared_ptr<CountingAXMonitor> monitor = std::make_shared<CountingAXMonitor>();
    ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    std::shared_ptr<FakeParaphrasingController> paraphrasing = std::make_shared<FakeParaphrasingController>();
    ScopedService<ParaphrasingController> installParaphrasing{ParaphrasingController::slot(), paraphrasing};
    std::shared_ptr<TogglingCard> card = std::make_shared<TogglingCard>();
    ScopedService<ProposalCardController> installCard{ProposalCardController::slot(), card};
    CallLog editorLog = std::make_shared<QStringList>();
    std::shared_ptr<EditorController> editor = std::make_shared<RecordingEditorController>(editorLog);
    ScopedService<EditorController> installEditor{EditorController::slot(), editor};
    std::shared_ptr<FrontmostWorkspace> workspace = std::make_shared<FrontmostWorkspace>();
    ScopedService<Platform::Workspace> installWorkspace{Platform::Workspace::slot(), workspace};
    std::optional<TextRange> selection = TextRange{4, 6};
    // Whether each selection read was made as the user's: it reaches a host left alone for being slow.
    std::vector<bool> readsAsTheUsers;
    GlobalKeyboardShortcutsController handlers{
        {.monitor = monitor, .editor = editor, .paraphrasing = paraphrasing, .card = card}, [this] {
            readsAsTheUsers.push_back(Platform::UserChosenRequests::areOpen());
            return selection;
        }};
};

using GlobalShortcutHandlersTest = GlobalShortcutHandlersFixture;

TEST_F(GlobalShortcutHandlersTest, ParaphrasingAndCorrectionStopSilentlyOutsideAnEnabledSelection) {
    const QString enabled = QStringLiteral("org.example.Writer");
    const QString neverEnabled = AppInfo::neverEnabled().begin()->bundleID;
    store->setEnabledApps(QStringList{enabled, neverEnabled});
    EXPECT_CALL(*tracker, trackAmplitudeEvent).Times(0);

    const std::pair<const char *, std::function<void()>> cases[] = {
        {"no focus", [] {}},
        {"a never-enabled application", [&] { focusOn(neverEnabled); }},
        {"an application not in the enabled list", [&] { focusOn(QStringLiteral("org.example.Other")); }},
        {"no selection",
         [&] {
             focusOn(enabled);
             selection.reset();
         }},
    };
    for (const auto &[label, arrange] : cases) {
        SCOPED_TRACE(label);
        arrange();
        handlers.paraphrasingOpen();
        handlers.correctionOpen();
        runQueuedTasks();
        EXPECT_TRUE(paraphrasing->calls.isEmpty());
        EXPECT_TRUE(card->toggles.empty());
    }
}

TEST_F(GlobalShortcutHandlersTest, WithASelectionEachTogglesItsCardOnceAndRecordsTheShortcut) {
    const QString enabled = QStringLiteral("org.example.Writer");
    store->setEnabledApps(QStringList{enabled});
    focusOn(enabled);
    workspace->frontmost = runningApp(enabled);
    for (const char *name : {"Paraphrasing_Open", "Correction_Open"})
        EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::executed_shortcut),
                                                  std::optional(TrackerContext(TrackerContext::lifecycle)), false,
                                                  Tracker::EventType(Tracker::EventType::user), std::optional(enabled),
                                                  QVariant(), QVariantMap{{"shortcut_name", name}}));

    handlers.paraphrasingOpen();
    handlers.correctionOpen();
    EXPECT_TRUE(paraphrasing->calls.isEmpty()) << "each handler only starts a task";
    runQueuedTasks();

    EXPECT_EQ(paraphrasing->calls, QStringList{"toggle 4+6"});
    EXPECT_EQ(card->toggles, (std::vector<TextRange>{TextRange{4, 6}}));
    EXPECT_EQ(readsAsTheUsers, (std::vector<bool>{true, true}));
    EXPECT_EQ(card->togglesAsTheUsers, std::vector<bool>{true});
    EXPECT_FALSE(Platform::UserChosenRequests::areOpen());
}

TEST_F(GlobalShortcutHandlersTest, OpenInEditorRunsTheEditorAndRecordsNoAppWithoutAFrontmostApplication) {
    EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::executed_shortcut),
                                              std::optional(TrackerContext(TrackerContext::lifecycle)), false,
                                              Tracker::EventType(Tracker::EventType::user), std::optional<QString>(),
                                              QVariant(), QVariantMap{{"shortcut_name", "OpenInEditorShortcut"}}))
        .WillOnce([&] { EXPECT_EQ(*editorLog, QStringList{"executeEditorShortcut lifecycle"}) << "after the editor"; });
    handlers.openInEditor();
    runQueuedTasks();
    EXPECT_EQ(*editorLog, QStringList{"executeEditorShortcut lifecycle"});
}

TEST_F(GlobalShortcutHandlersTest, AReleasedGrabReachesItsHandlerThroughTheComponent) {
    const QString enabled = QStringLiteral("org.example.Writer");
    store->setEnabledApps(QStringList{enabled});
    focusOn(enabled);
    shortcuts->onKeyUp(ShortcutName::correctionOpen(), [this] { handlers.correctionOpen(); });
    grabs->pressAndRelease(ctrlAltC);
    runQueuedTasks();
    EXPECT_EQ(card->toggles.size(), 1u);
}

}  // namespace
