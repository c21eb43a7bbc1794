// The inspector: its window's sizes and remembered frame, and the lines it shows.
#include "../MemoryAccountStore.h"
#include "../MockTracker.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Settings/DebugWindowController.h"
#include "Orthova_for_Desktop/Settings/DebugWindowLines.h"
#include "Orthova_for_Desktop/Settings/DebugWindowView.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/TemporarySettings.h"
#include "support/ViewRender.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScreen>

using namespace Orthova;
using Platform::ScopedService;

namespace {

void runInspectorTasks() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

CorrectionProposal inspectorProposal(const QString &id, const QString &text) {
    CorrectionProposal proposal(id);
    proposal.text = text;
    return proposal;
}

class DebugInspectorFixture : public TemporarySettings<> {
protected:
    DebugInspectorFixture() : TemporarySettings(QStringLiteral("test.debug-inspector")) {}
    void SetUp() override {
        TemporarySettings::SetUp();
        installStore.emplace(AppGroupDefaults::slot(), store);
    }
    // The program's own suite stands beside the shared one in the same folder.
    Platform::UserDefaults &standard() {
        if (!m_standard)
            m_standard = std::move(*Platform::UserDefaults::open(QStringLiteral("test.debug-inspector.standard")));
        return *m_standard;
    }

    std::optional<ScopedService<AppGroupDefaults>> installStore;
    std::shared_ptr<Checker> checker = Checker::makeStandIn();
    ScopedService<Checker> installChecker{Checker::slot(), checker};
    std::shared_ptr<ProposalCardState> cardState = ProposalCardState::makeStandIn();
    ScopedService<ProposalCardState> installCardState{ProposalCardState::slot(), cardState};
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    ScopedService<UserAccountStore> installAccount{UserAccountStore::slot(), std::make_shared<MemoryAccountStore>()};

private:
    std::unique_ptr<Platform::UserDefaults> m_standard;
};

using DebugInspectorWindow = DebugInspectorFixture;

TEST_F(DebugInspectorWindow, CreatingTheStateWritesBothKeys) {
    store->defaults().setObject(PreferenceKey::debugCollapseInspector, true);
    InspectorController controller(standard());
    EXPECT_EQ(store->defaults().object(PreferenceKey::debugShowInspector), QVariant(false));
    EXPECT_EQ(store->defaults().object(PreferenceKey::debugCollapseInspector), QVariant(true));
    EXPECT_FALSE(controller.window()) << "nothing is made before the first showing";
}

TEST_F(DebugInspectorWindow, CollapsingResizesAndSurvivesANewController) {
    {
        InspectorController controller(standard());
        controller.showInspector();
        QWidget *window = controller.window();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->size(), InspectorController::expandedSize);
        EXPECT_EQ(window->minimumSize(), InspectorController::collapsedSize);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Inspector"));

        QAbstractButton *button = window->findChild<InspectorView *>()->collapseButton();
        EXPECT_EQ(button->text(), QStringLiteral("Show less"));
        button->click();
        EXPECT_EQ(window->size(), InspectorController::expandedSize) << "resized by a queued task";
        runInspectorTasks();
        EXPECT_EQ(window->size(), InspectorController::collapsedSize);
        EXPECT_EQ(window->maximumSize(), InspectorController::collapsedSize) << "not resizable";
        EXPECT_EQ(button->text(), QStringLiteral("Show more"));
        EXPECT_TRUE(store->debugCollapseInspector());
    }
    InspectorController restarted(standard());
    restarted.showInspector();
    EXPECT_EQ(restarted.window()->size(), InspectorController::collapsedSize);
}

TEST_F(DebugInspectorWindow, CloseStoresTheFrameAndTheNextShowingReusesTheWindow) {
    InspectorController controller(standard());
    controller.showInspector();
    QWidget *window = controller.window();
    window->move(40, 30);
    window->close();
    EXPECT_FALSE(window->isVisible());
    const std::optional<QString> stored = standard().stringForKey(InspectorController::windowFrameKey);
    ASSERT_TRUE(stored);

    window->move(300, 200);
    controller.showInspector();
    EXPECT_EQ(controller.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(300, 200)) << "the frame is restored only when the window is made";
}

TEST_F(DebugInspectorWindow, AStoredFrameIsAppliedWhenTheWindowIsMade) {
    // Collapsed, the window fits the test's screen where it is placed: a frame taller than its
    // screen is moved onto it when restored, by newer Qt versions.
    store->defaults().setObject(PreferenceKey::debugCollapseInspector, true);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint placed = screen.topLeft() + QPoint(60, 50);
    QString valid;
    QString offScreen;
    {
        InspectorController first(standard());
        first.showInspector();
        first.window()->move(placed);
        first.window()->close();
        valid = *standard().stringForKey(InspectorController::windowFrameKey);
        // Shown again: closing a hidden window stores nothing.
        first.showInspector();
        first.window()->move(screen.right() + 5000, screen.bottom() + 5000);
        first.window()->close();
        offScreen = *standard().stringForKey(InspectorController::windowFrameKey);
    }
    ASSERT_NE(offScreen, valid);
    const std::pair<const char *, QString> cases[] = {
        {"empty", QString()}, {"garbage", QStringLiteral("not a frame!")}, {"valid", valid}, {"off screen", offScreen}};
    for (const auto &[label, value] : cases) {
        SCOPED_TRACE(label);
        standard().setObject(InspectorController::windowFrameKey, value);
        InspectorController controller(standard());
        controller.showInspector();
        const QRect frame = controller.window()->geometry();
        EXPECT_EQ(frame.size(), InspectorController::collapsedSize) << "the size follows the collapse state";
        if (value == valid)
            EXPECT_EQ(controller.window()->pos(), placed);
        else
            EXPECT_TRUE(screen.intersects(frame)) << "on a screen";
    }
}

TEST_F(DebugInspectorWindow, RendersCollapsedAndExpanded) {
    checker->status.set(Checker::Status::proposals({1, 2, 0, 0, 0}, {0, 0, 1, 0, 0}));
    checker->applyPlacedProposals({inspectorProposal("1", "teh"), inspectorProposal("2", "recieve")});
    cardState->activeProposal.set(ActiveProposal::correction(inspectorProposal("2", "recieve")));
    for (const bool collapsed : {true, false}) {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            const ScopedAppearance look(appearance);
            store->setDebugCollapseInspector(collapsed);
            InspectorState state;
            InspectorView view(state);
            view.resize(collapsed ? InspectorController::collapsedSize : InspectorController::expandedSize);
            view.show();
            // The lines made while showing appear once the loop turns.
            runInspectorTasks();
            TestSupport::saveRender(view, QStringLiteral("settings/inspector-%1-%2.png")
                                              .arg(collapsed ? "collapsed" : "expanded",
                                                   appearance == Appearance::light ? "light" : "dark"));
        }
    }
}

QStringList inspectorTexts(const QList<InspectorLine> &lines) {
    QStringList texts;
    for (const InspectorLine &line : lines)
        texts << line.text;
    return texts;
}

TEST(DebugInspectorLines, CountsShowOnlyForProposals) {
    InspectorFacts facts;
    facts.applicationName = QStringLiteral("Writer");
    facts.status = Checker::Status::proposals({1, 2, 3, 0, 1}, {1, 1, 1, 1, 1});
    EXPECT_EQ(
        inspectorTexts(inspectorSummaryLines(facts)),
        (QStringList{"Active Application", "Writer", "Status", "Matches",
                     "Regular: 7 (style 1, punctuation 2, grammar 3, recommendations 0, other 1)", "Premium: 5"}));
    for (const Checker::Status::Case other : {Checker::Status::Case::checking, Checker::Status::Case::error}) {
        facts.status = Checker::Status(other);
        facts.applicationName.reset();
        const QStringList texts = inspectorTexts(inspectorSummaryLines(facts));
        EXPECT_EQ(texts.size(), 4);
        EXPECT_EQ(texts.at(1), QStringLiteral("None"));
    }
}

TEST(DebugInspectorLines, MissingValuesReadNoneFalseAndNotSet) {
    InspectorFacts facts;
    const QStringList texts = inspectorTexts(inspectorDetailLines(facts));
    for (const char *line : {"ID: None", "Name: None", "User: None", "Device: None", "Session: None",
                             "Supports Checking: False", "Role: None", "Not set"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(line))) << line;

    facts.analytics = Tracker::AnalyticsIdentifiers{QStringLiteral("u-1"), QStringLiteral("d-2"), 1700};
    facts.userId = 42;
    const QStringList known = inspectorTexts(inspectorDetailLines(facts));
    for (const char *line : {"ID: 42", "User: u-1", "Device: d-2", "Session: 1700"})
        EXPECT_TRUE(known.contains(QString::fromLatin1(line))) << line;
}

TEST(DebugInspectorLines, TheShownProposalHasTheYellowDot) {
    InspectorFacts facts;
    facts.proposals = {inspectorProposal("1", "teh"), inspectorProposal("2", "recieve")};
    facts.activeProposal = ActiveProposal::correction(facts.proposals.at(1));
    QList<bool> dots;
    for (const InspectorLine &line : inspectorDetailLines(facts)) {
        if (line.kind == InspectorLine::Kind::proposal)
            dots << line.highlighted;
    }
    EXPECT_EQ(dots, (QList<bool>{false, true}));
}

TEST_F(DebugInspectorWindow, HostTextShowsAsPlainTextInTheFixedFont) {
    checker->applyPlacedProposals({inspectorProposal("1", "<b>bold</b>")});
    InspectorState state;
    InspectorView view(state);
    view.show();
    bool found = false;
    for (QLabel *label : view.lineLabels()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        if (label->text().contains(u"<b>bold</b>")) {
            found = true;
            EXPECT_EQ(label->font().pixelSize(), 12);
            EXPECT_TRUE(QFontInfo(label->font()).fixedPitch());
        }
    }
    EXPECT_TRUE(found);
}

}  // namespace
