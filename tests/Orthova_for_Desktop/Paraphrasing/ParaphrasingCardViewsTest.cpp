#include "FakeParaphrasingController.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/Paraphrasing/ModeSelectorButton.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardView.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingFilterView.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingProposalView.h"
#include "Orthova_for_Desktop/Paraphrasing/SentenceNavigationView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardView.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Orthova_for_Desktop/UIKit/LocalResultLabel.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "support/QStringPrinting.h"
#include "support/TemporarySettings.h"
#include "support/ViewRender.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLayout>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>

#include <gmock/gmock.h>

using namespace Orthova;
using Platform::ScopedService;
using testing::_;
using testing::ElementsAre;
using Proposals = ParaphrasingController::Proposals;

namespace {

ParaphrasingProposal paraphrase(const ParaphrasingMode &mode, const QString &text,
                                std::optional<QUuid> submissionId = std::nullopt) {
    return {.mode = mode,
            .proposal = text,
            .text = QStringLiteral("This is a tset of the card."),
            .submissionId = submissionId};
}

const QList<ParaphrasingProposal> threeProposals{
    paraphrase(ParaphrasingMode::general(), QStringLiteral("This is a test of the card.")),
    paraphrase(ParaphrasingMode::formality(), QStringLiteral("This constitutes a trial of the card.")),
    paraphrase(ParaphrasingMode::simplicity(),
               QStringLiteral("Here we try the card once, and again with a much longer sentence that wraps onto a "
                              "second line and maybe even onto a third line of the row.")),
};

QList<ParaphrasingMode> fiveModes() { return ParaphrasingMode::allCases() + QList{ParaphrasingMode::shortened()}; }

QStringList modeIds(const QList<ModeSelectorButton *> &buttons) {
    QStringList ids;
    for (const ModeSelectorButton *button : buttons)
        ids << button->mode().id;
    return ids;
}

struct RecordedEvent {
    TrackerEvent event;
    std::optional<TrackerContext> context;
    Tracker::EventType type;
    QVariantMap properties;
};

class ParaphrasingCardViewsTest : public TemporarySettings<> {
protected:
    ParaphrasingCardViewsTest() : TemporarySettings(QStringLiteral("paraphrasing-card-views")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        installedDefaults.emplace(AppGroupDefaults::slot(), store);
        ON_CALL(*tracker, trackAmplitudeEvent(_, _, _, _, _, _, _))
            .WillByDefault([this](TrackerEvent event, std::optional<TrackerContext> context, bool onlyOnce,
                                  Tracker::EventType type, std::optional<QString>, const QVariant &value,
                                  const QVariantMap &properties) {
                EXPECT_FALSE(onlyOnce);
                EXPECT_FALSE(value.isValid());
                events.push_back({event, context, type, properties});
            });
        SentenceRangeList sentences;
        for (const int64_t start : {0, 30, 60, 90, 120})
            sentences.append(std::make_shared<SentenceRange>(Platform::TextRange{start, 27}));
        checker->applyParse(checker->outcome().value().parsedTree, sentences);
        controller->filterByMode.set(ParaphrasingMode::all());
    }

    std::unique_ptr<ParaphrasingCardView> makeCard(Platform::TextRange sentence = {30, 27}) {
        auto view = std::make_unique<ParaphrasingCardView>(
            controller, std::make_unique<ParaphrasingCardState>(std::make_shared<SentenceRange>(sentence)));
        QCoreApplication::processEvents();
        return view;
    }
    // The card with the proposals loaded after its own load began.
    std::unique_ptr<ParaphrasingCardView> makeLoadedCard(const QList<ParaphrasingProposal> &proposals) {
        auto view = makeCard();
        controller->proposals.set(Proposals::loaded(proposals));
        QCoreApplication::processEvents();
        return view;
    }
    QStringList eventNames() const {
        QStringList names;
        for (const RecordedEvent &recorded : events)
            names << recorded.event.rawValue();
        return names;
    }

    std::shared_ptr<FakeParaphrasingController> controller = std::make_shared<FakeParaphrasingController>();
    ScopedService<ParaphrasingController> installedController{ParaphrasingController::slot(), controller};
    std::shared_ptr<AccountController> account = AccountController::makeStandIn();
    ScopedService<AccountController> installedAccount{AccountController::slot(), account};
    std::shared_ptr<Checker> checker = Checker::makeStandIn();
    ScopedService<Checker> installedChecker{Checker::slot(), checker};
    std::shared_ptr<LanguageDetector> detector = LanguageDetector::makeStandIn();
    ScopedService<LanguageDetector> installedDetector{LanguageDetector::slot(), detector};
    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    ScopedService<AXMonitor> installedMonitor{AXMonitor::slot(), monitor};
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Tracker> installedTracker{Tracker::slot(), tracker};
    std::shared_ptr<Platform::SimulatedScreens> screens =
        Platform::SimulatedScreens::withGeometries({QRect(0, 0, 1800, 1100)});
    ScopedService<Platform::ScreenSource> installedScreens{Platform::ScreenSource::slot(), screens};
    std::optional<ScopedService<AppGroupDefaults>> installedDefaults;
    std::vector<RecordedEvent> events;
};

TEST_F(ParaphrasingCardViewsTest, FourModesAreButtonsAndAFifthAddsAMenuOfTheLastFour) {
    controller->availableModes.set(ParaphrasingMode::allCases());
    const auto card = makeCard();
    EXPECT_THAT(modeIds(card->filterView().modeButtons()), ElementsAre("all", "general", "formality", "simplicity"));
    EXPECT_EQ(card->filterView().overflowButton(), nullptr);

    controller->availableModes.set(fiveModes());
    EXPECT_THAT(modeIds(card->filterView().modeButtons()), ElementsAre("all", "general", "formality", "simplicity"));
    ASSERT_NE(card->filterView().overflowButton(), nullptr);
    EXPECT_EQ(card->filterView().overflowButton()->width(), ParaphrasingFilterView::overflowButtonWidth);
    EXPECT_THAT(modeIds(card->filterView().menuButtons()),
                ElementsAre("general", "formality", "simplicity", "shortened"));
    EXPECT_EQ(card->filterView().overflowMenu()->actions().size(), 4);
}

TEST_F(ParaphrasingCardViewsTest, TheActiveButtonIsTheOneWithTheFiltersId) {
    controller->availableModes.set(fiveModes());
    const auto card = makeCard();
    for (const ParaphrasingMode &filter : {ParaphrasingMode::all(), ParaphrasingMode::formality()}) {
        SCOPED_TRACE(filter.id.toStdString());
        controller->filterByMode.set(filter);
        QStringList active;
        for (ModeSelectorButton *button : card->filterView().modeButtons() + card->filterView().menuButtons())
            if (button->isActive())
                active << button->mode().id;
        // A mode both a button and in the menu is active in both.
        const QStringList expected = filter.id == "all" ? QStringList{"all"} : QStringList{"formality", "formality"};
        EXPECT_EQ(active, expected);
    }
}

TEST_F(ParaphrasingCardViewsTest, ChoosingAModeStoresItEvenWhenItIsAlreadySelected) {
    controller->availableModes.set(fiveModes());
    controller->filterByMode.set(ParaphrasingMode::formality());
    const auto card = makeCard();
    int filterAssignments = 0;
    controller->filterByMode.subscribe(card.get(),
                                       [&filterAssignments](const ParaphrasingMode &) { ++filterAssignments; });
    filterAssignments = 0;

    card->filterView().modeButtons().at(2)->click();
    EXPECT_EQ(store->defaults().stringForKey("lastSelectedParaphrasingMode"), "formality");
    EXPECT_EQ(controller->filterByMode.value().id, "formality");
    EXPECT_GE(filterAssignments, 1);
    QCoreApplication::processEvents();

    store->defaults().setObject("lastSelectedParaphrasingMode", "nothing");
    controller->calls.clear();
    card->filterView().menuButtons().at(3)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(store->defaults().stringForKey("lastSelectedParaphrasingMode"), "shortened");
    EXPECT_EQ(controller->filterByMode.value().id, "shortened");
    EXPECT_THAT(controller->calls, ElementsAre("moveModeIntoVisibleRange shortened"));
}

TEST_F(ParaphrasingCardViewsTest, NavigationShowsThePositionAndStopsAtBothEnds) {
    const auto card = makeLoadedCard(threeProposals);
    ASSERT_NE(card->navigationView(), nullptr);
    SentenceNavigationView &navigation = *card->navigationView();
    const struct {
        std::optional<int> index;
        int count;
        QString text;
        bool previous;
        bool next;
    } cases[] = {
        {0, 1, "1/1", false, false},
        {1, 5, "2/5", true, true},
        {4, 5, "5/5", true, false},
        {std::nullopt, 5, "", true, true},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.text.toStdString());
        controller->selectedSentenceIndex.set(testCase.index);
        controller->sentenceRangesCount.set(testCase.count);
        EXPECT_EQ(navigation.shownPosition(), testCase.text);
        EXPECT_EQ(navigation.previousButton().isEnabled(), testCase.previous);
        EXPECT_EQ(navigation.nextButton().isEnabled(), testCase.next);
    }
    navigation.previousButton().click();
    navigation.nextButton().click();
    EXPECT_THAT(controller->calls, testing::IsSupersetOf({"previous", "next"}));

    controller->proposals.set(Proposals::loading());
    EXPECT_EQ(card->navigationView(), nullptr);
}

TEST_F(ParaphrasingCardViewsTest, ApplyRecordsTheFiltersModeAndTheSentenceThenApplies) {
    const QUuid submission = QUuid::fromString(QStringLiteral("{6f1c2b3a-1d2e-4f50-8a9b-0c1d2e3f4a5b}"));
    const struct {
        ParaphrasingMode filter;
        ParaphrasingProposal proposal;
        QString mode;
        int strength;
        QString submissionId;
    } cases[] = {
        {ParaphrasingMode::all(), paraphrase(ParaphrasingMode::formality(), "Formal.", submission), "UNDEFINED", -1,
         "6f1c2b3a-1d2e-4f50-8a9b-0c1d2e3f4a5b"},
        {ParaphrasingMode::formality(), paraphrase(ParaphrasingMode::formality(), "Formal."), "FORMAL", 9, ""},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.mode.toStdString());
        events.clear();
        controller->calls.clear();
        controller->filterByMode.set(testCase.filter);
        const auto card = makeLoadedCard({testCase.proposal});
        ASSERT_EQ(card->proposalViews().size(), 1);
        events.clear();
        card->proposalViews().at(0)->applyButton().click();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].event, TrackerEvent::pphr_interaction);
        EXPECT_EQ(events[0].context, TrackerContext::toolbox);
        EXPECT_EQ(events[0].type, Tracker::EventType::user);
        const QVariantMap expected{
            {"action", "selected-sentence-from-beam"},
            {"actionSource", "clicked-apply"},
            {"submissionId", testCase.submissionId},
            {"modelId", 0},
            {"mode", testCase.mode},
            {"strength", testCase.strength},
            {"sentenceStartIndex", 30},
            {"sentenceEndIndex", 57},
            {"selectedSentenceCount", 1},
            {"totalSentences", 5},
        };
        EXPECT_EQ(events[0].properties, expected);
        EXPECT_FALSE(controller->calls.contains("apply Formal. at Text range: 30 <-> 57"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(controller->calls.contains("apply Formal. at Text range: 30 <-> 57"));
    }
}

TEST_F(ParaphrasingCardViewsTest, TheApplyGoesOnAfterTheCardIsGone) {
    auto card = makeLoadedCard(threeProposals);
    card->proposalViews().at(0)->applyButton().click();
    // Applying moves the card to the next sentence, which deletes this view at once.
    card.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller->calls.contains("apply This is a test of the card. at Text range: 30 <-> 57"));
}

TEST_F(ParaphrasingCardViewsTest, CopyPutsTheRewriteOnTheClipboardAndRecordsOnce) {
    const auto card = makeLoadedCard(threeProposals);
    events.clear();
    controller->calls.clear();
    card->proposalViews().at(1)->copyButton().click();
    EXPECT_EQ(Platform::Pasteboard::general().text(), "This constitutes a trial of the card.");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, TrackerEvent::copied_sentence_from_beams);
    EXPECT_EQ(events[0].context, TrackerContext::three_beam);
    EXPECT_EQ(events[0].type, Tracker::EventType::user);
    EXPECT_TRUE(events[0].properties.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller->calls.isEmpty());
}

TEST_F(ParaphrasingCardViewsTest, TheCopyButtonTakesTheHighlightFromTheRow) {
    const auto card = makeLoadedCard(threeProposals);
    ParaphrasingProposalView &row = *card->proposalViews().at(0);
    EXPECT_EQ(row.copyButton().toolTip(), LocalizedText::ErrorCardTNCopy());
    const QPointF inside(2, 2);
    QEnterEvent enter(inside, inside, inside);
    QCoreApplication::sendEvent(&row, &enter);
    EXPECT_TRUE(row.isHovering());
    QCoreApplication::sendEvent(&row.copyButton(), &enter);
    EXPECT_FALSE(row.isHovering());
    EXPECT_TRUE(row.isCopyButtonHovering());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&row.copyButton(), &leave);
    EXPECT_TRUE(row.isHovering());
    EXPECT_FALSE(row.isCopyButtonHovering());
}

TEST_F(ParaphrasingCardViewsTest, TheBodyShowsTheFirstOfTeaserListMessageAndSpinner) {
    const auto card = makeCard();
    const auto shown = [&card] {
        QStringList parts;
        if (!card->teaserSlot().isHidden())
            parts << "teaser";
        if (!card->list().isHidden())
            parts << "list";
        if (!card->messageBlock().isHidden())
            parts << "message";
        if (!card->progress().isHidden())
            parts << "progress";
        return parts;
    };
    EXPECT_EQ(shown(), QStringList{"progress"});
    controller->proposals.set(Proposals::loaded(threeProposals));
    EXPECT_EQ(shown(), QStringList{"list"});
    EXPECT_EQ(card->proposalViews().size(), 3);
    EXPECT_EQ(card->list().minimumHeight(), ParaphrasingCardView::listMinimumHeight);
    EXPECT_EQ(card->proposalViews().at(0)->text().text(), "This is a test of the card. ");
    controller->filterByMode.set(ParaphrasingMode::shortened());
    EXPECT_EQ(shown(), QStringList{"message"});

    detector->sourceLanguage.set(LanguageDetector::DetectionResult::detected(SupportedLanguageVariant::en_us));
    controller->filterByMode.set(ParaphrasingMode::formality());
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), QStringList{"teaser"});
    EXPECT_FALSE(card->upgradeFooter().isHidden());
    account->isPremium.set(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), QStringList{"list"});
    EXPECT_TRUE(card->upgradeFooter().isHidden());
}

TEST_F(ParaphrasingCardViewsTest, TheListRecordsEachTimeItComesIntoViewAndLeaves) {
    auto card = makeLoadedCard(threeProposals);
    card->show();
    controller->filterByMode.set(ParaphrasingMode::shortened());
    controller->filterByMode.set(ParaphrasingMode::all());
    card->hide();
    EXPECT_THAT(eventNames().filter("three_beam_widget"),
                ElementsAre("shown_three_beam_widget", "hidden_three_beam_widget", "shown_three_beam_widget",
                            "hidden_three_beam_widget"));
    // Replaced while in view (the next sentence's card): the list leaves the view once.
    card->show();
    card.reset();
    EXPECT_THAT(eventNames().filter("three_beam_widget"),
                ElementsAre("shown_three_beam_widget", "hidden_three_beam_widget", "shown_three_beam_widget",
                            "hidden_three_beam_widget", "shown_three_beam_widget", "hidden_three_beam_widget"));
    for (const RecordedEvent &recorded : events)
        if (recorded.event.rawValue().endsWith("three_beam_widget")) {
            EXPECT_EQ(recorded.context, TrackerContext::three_beam);
            EXPECT_EQ(recorded.type, Tracker::EventType::system);
        }
}

TEST_F(ParaphrasingCardViewsTest, TheWidthIsAThirdOfThePrimaryScreenAtMost500) {
    EXPECT_DOUBLE_EQ(ParaphrasingCardView::cardWidth(), 500);
    screens->setGeometry(screens->screens().at(0).name, QRect(0, 0, 1200, 800));
    EXPECT_DOUBLE_EQ(ParaphrasingCardView::cardWidth(), 400);
    EXPECT_EQ(makeCard()->width(), 400);
    screens->setScreens({});
    EXPECT_NEAR(ParaphrasingCardView::cardWidth(), 341.33, 0.01);
}

TEST_F(ParaphrasingCardViewsTest, TheLocalLabelMarksRewritesFromThisComputerOnly) {
    store->setServerType("local");
    auto card = makeLoadedCard(threeProposals);
    ASSERT_NE(card->localResultLabel(), nullptr);
    EXPECT_FALSE(card->localResultLabel()->isHidden());
    EXPECT_EQ(LocalResultLabel::text(), "Local result: made on this computer, without a language model");
    controller->proposals.set(Proposals::loading());
    EXPECT_TRUE(card->localResultLabel()->isHidden());

    store->setServerType("other");
    store->setCustomServerURL("https://checker.example.org/v2/");
    card = makeLoadedCard(threeProposals);
    EXPECT_EQ(card->localResultLabel(), nullptr);
}

// Renders under test-output/paraphrasing-card/, light and dark, in the card window's frame.
class ParaphrasingCardRenders : public ParaphrasingCardViewsTest {
protected:
    // The card in the window's frame, at its own width.
    static void fit(ProposalCardFrame &frame, std::unique_ptr<ParaphrasingCardView> card) {
        QCoreApplication::processEvents();
        frame.setContent(card.release(), false);
        frame.ensurePolished();
        frame.layout()->activate();
        const int width = frame.sizeHint().width();
        frame.resize(width, frame.hasHeightForWidth() ? frame.heightForWidth(width) : frame.sizeHint().height());
    }

    void render(const QString &name, const std::function<void(ParaphrasingCardView &)> &prepare = {}) {
        for (const auto appearance : {Appearance::light, Appearance::dark}) {
            const ScopedAppearance forced(appearance);
            DesktopProposalCardState cardState(Checker::makeStandIn());
            ProposalCardFrame frame(cardState);
            auto card = makeCard();
            if (prepare)
                prepare(*card);
            fit(frame, std::move(card));
            const QString suffix = appearance == Appearance::light ? "light" : "dark";
            EXPECT_FALSE(TestSupport::saveRender(frame, QStringLiteral("paraphrasing-card/%1-%2.png").arg(name, suffix))
                             .isEmpty());
        }
    }
};

TEST_F(ParaphrasingCardRenders, EveryStateOfTheCard) {
    controller->availableModes.set(ParaphrasingMode::allCases());
    controller->selectedSentenceIndex.set(1);
    controller->sentenceRangesCount.set(5);
    render("three-proposals-one-hovered", [this](ParaphrasingCardView &card) {
        controller->proposals.set(Proposals::loaded(threeProposals));
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(card.proposalViews().at(1), &enter);
    });
    render("empty", [this](ParaphrasingCardView &) { controller->proposals.set(Proposals::empty()); });
    render("loading");
    account->isPremium.set(true);
    render("three-proposals-without-footer",
           [this](ParaphrasingCardView &) { controller->proposals.set(Proposals::loaded(threeProposals)); });
    account->isPremium.set(false);
    detector->sourceLanguage.set(LanguageDetector::DetectionResult::detected(SupportedLanguageVariant::en_us));
    controller->filterByMode.set(ParaphrasingMode::formality());
    render("teaser", [this](ParaphrasingCardView &) { controller->proposals.set(Proposals::loaded(threeProposals)); });
    controller->filterByMode.set(ParaphrasingMode::all());
    store->setServerType("local");
    render("local-label",
           [this](ParaphrasingCardView &) { controller->proposals.set(Proposals::loaded(threeProposals)); });
}

// The card fills its own background; the outline and the round corners show over it, so the card
// stands out on a white page where no compositor draws a shadow.
TEST_F(ParaphrasingCardRenders, TheOutlineAndTheRoundCornersShowOverTheCardsOwnBackground) {
    controller->proposals.set(Proposals::empty());
    DesktopProposalCardState cardState(Checker::makeStandIn());
    ProposalCardFrame frame(cardState);
    frame.setAttribute(Qt::WA_TranslucentBackground);  // as in the card's window
    fit(frame, makeCard());
    const QImage image = TestSupport::renderImage(frame);
    const QColor border = Assets::color(QStringLiteral("color-border-default"));
    for (const QPoint edge : {QPoint(0, image.height() / 2), QPoint(image.width() - 1, image.height() / 2),
                              QPoint(image.width() / 2, 0), QPoint(image.width() / 2, image.height() - 1)})
        EXPECT_EQ(image.pixelColor(edge).name(), border.name()) << edge.x() << ", " << edge.y();
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

TEST_F(ParaphrasingCardRenders, TheFiveModeMenuOpen) {
    controller->availableModes.set(fiveModes());
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance forced(appearance);
        const auto card = makeLoadedCard(threeProposals);
        card->show();
        QMenu *menu = card->filterView().overflowMenu();
        ASSERT_NE(menu, nullptr);
        menu->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        EXPECT_TRUE(menu->isVisible());
        const QString suffix = appearance == Appearance::light ? "light" : "dark";
        EXPECT_FALSE(
            TestSupport::saveRender(*menu, QStringLiteral("paraphrasing-card/mode-menu-%1.png").arg(suffix)).isEmpty());
        menu->close();
    }
}

}  // namespace
