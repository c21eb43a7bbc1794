#include "FakeParaphrasingController.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardState.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

using namespace Orthova;
using Platform::ScopedService;
using testing::ElementsAre;
using Status = ParaphrasingCardStatus;
using Proposals = ParaphrasingController::Proposals;

namespace {

ParaphrasingProposal rewrite(const ParaphrasingMode &mode, const QString &text) {
    return {.mode = mode, .proposal = text, .text = QStringLiteral("The sentence."), .submissionId = std::nullopt};
}

QStringList shownTexts(const Status &status) {
    QStringList texts;
    for (const ParaphrasingProposal &proposal : status.shownProposals())
        texts << proposal.proposal;
    return texts;
}

class ParaphrasingCardStateTest : public testing::Test {
protected:
    std::unique_ptr<ParaphrasingCardState> makeState(Platform::TextRange range = {10, 15}) {
        return std::make_unique<ParaphrasingCardState>(std::make_shared<SentenceRange>(range));
    }
    QStringList statusLines() const {
        return log.lines().filter(QStringLiteral("ParaphrasingCardState.status updated"));
    }

    std::shared_ptr<FakeParaphrasingController> controller = std::make_shared<FakeParaphrasingController>();
    ScopedService<ParaphrasingController> installedController{ParaphrasingController::slot(), controller};
    std::shared_ptr<AccountController> account = AccountController::makeStandIn();
    ScopedService<AccountController> installedAccount{AccountController::slot(), account};
    std::shared_ptr<Checker> checker = Checker::makeStandIn();
    ScopedService<Checker> installedChecker{Checker::slot(), checker};
    std::shared_ptr<LanguageDetector> detector = LanguageDetector::makeStandIn();
    ScopedService<LanguageDetector> installedDetector{LanguageDetector::slot(), detector};
    LogCapture log{LogCapture::Filter{.category = QStringLiteral("ParaphrasingCardState")}};
};

TEST_F(ParaphrasingCardStateTest, TheFilterSelectsTheProposalsOfItsMode) {
    const QList<ParaphrasingProposal> loaded{rewrite(ParaphrasingMode::general(), "General one."),
                                             rewrite(ParaphrasingMode::formality(), "Formal one."),
                                             rewrite(ParaphrasingMode::general(), "General two.")};
    const struct {
        ParaphrasingMode filter;
        Proposals proposals;
        Status::Case status;
        QStringList shown;
    } cases[] = {
        {ParaphrasingMode::all(),
         Proposals::loaded(loaded),
         Status::Case::proposals,
         {"General one.", "Formal one.", "General two."}},
        {ParaphrasingMode::formality(), Proposals::loaded(loaded), Status::Case::proposals, {"Formal one."}},
        {ParaphrasingMode::simplicity(), Proposals::loaded(loaded), Status::Case::emptyForCurrentFilter, {}},
        {ParaphrasingMode::all(), Proposals::loaded({}), Status::Case::empty, {}},
        {ParaphrasingMode::all(), Proposals::loading(), Status::Case::loading, {}},
        {ParaphrasingMode::all(), Proposals::empty(), Status::Case::empty, {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.filter.id.toStdString());
        controller->filterByMode.set(testCase.filter);
        controller->proposals.set(testCase.proposals);
        // The subscriptions deliver at once: the constructor already leaves the status set.
        const auto state = makeState();
        EXPECT_EQ(state->status.value().value(), testCase.status);
        EXPECT_EQ(shownTexts(state->status.value()), testCase.shown);
    }
}

TEST_F(ParaphrasingCardStateTest, TheStatusFollowsTheFilterAndTheProposals) {
    controller->filterByMode.set(ParaphrasingMode::all());
    const auto state = makeState();
    controller->proposals.set(Proposals::loaded(
        {rewrite(ParaphrasingMode::general(), "General one."), rewrite(ParaphrasingMode::formality(), "Formal one.")}));
    EXPECT_EQ(shownTexts(state->status.value()), QStringList({"General one.", "Formal one."}));
    controller->filterByMode.set(ParaphrasingMode::simplicity());
    EXPECT_EQ(state->status.value(), Status::emptyForCurrentFilter());
    controller->filterByMode.set(ParaphrasingMode::formality());
    EXPECT_EQ(shownTexts(state->status.value()), QStringList({"Formal one."}));
}

TEST_F(ParaphrasingCardStateTest, StartsTheLoadOfItsSentenceInTheCheckersLanguage) {
    const struct {
        std::optional<SupportedLanguageVariant> checkerLanguage;
        const char *asked;
    } cases[] = {
        {SupportedLanguageVariant::de_de, "variant(de-DE)"},
        {std::nullopt, "variant(en-US)"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.asked);
        controller->calls.clear();
        controller->proposals.set(Proposals::loaded({rewrite(ParaphrasingMode::general(), "Old.")}));
        checker->language.set(testCase.checkerLanguage);
        const auto state = makeState({10, 15});
        EXPECT_TRUE(controller->calls.isEmpty());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_THAT(controller->calls,
                    ElementsAre("updateAvailableModes",
                                QStringLiteral("load Text range: 10 <-> 25 in %1").arg(testCase.asked)));
        EXPECT_EQ(controller->proposals.value(), Proposals::loading());
        EXPECT_EQ(state->status.value(), Status::loading());
    }
}

TEST_F(ParaphrasingCardStateTest, LoadingIsLoggedOnceWhileEveryLoadedListIsLogged) {
    const auto state = makeState();
    log.clear();
    controller->proposals.set(Proposals::loading());
    controller->proposals.set(Proposals::empty());
    controller->proposals.set(Proposals::loading());
    // The controller publishes distinct values only: setting loading again goes through updateStatus.
    state->updateStatus(ParaphrasingMode::all(), Proposals::loading());
    EXPECT_THAT(statusLines(), ElementsAre("ParaphrasingCardState.status updated: Loading",
                                           "ParaphrasingCardState.status updated: Empty",
                                           "ParaphrasingCardState.status updated: Loading"));

    log.clear();
    const QList<ParaphrasingProposal> loaded{rewrite(ParaphrasingMode::general(), "One."),
                                             rewrite(ParaphrasingMode::general(), "Two."),
                                             rewrite(ParaphrasingMode::general(), "Three.")};
    state->updateStatus(ParaphrasingMode::all(), Proposals::loaded(loaded));
    state->updateStatus(ParaphrasingMode::all(), Proposals::loaded(loaded));
    EXPECT_THAT(statusLines(), ElementsAre("ParaphrasingCardState.status updated: Proposals: 3)",
                                           "ParaphrasingCardState.status updated: Proposals: 3)"));
    // Texts of the proposals never reach the log.
    EXPECT_TRUE(log.lines().filter(QStringLiteral("One.")).isEmpty());
}

TEST_F(ParaphrasingCardStateTest, DescribesEveryStatus) {
    EXPECT_EQ(Status::unsupportedLanguage("Klingon").debugDescription(), "Language \"Klingon\" is not supported.");
    EXPECT_EQ(Status::proposals({rewrite(ParaphrasingMode::general(), "A.")}).debugDescription(), "Proposals: 1)");
    EXPECT_EQ(Status::empty().debugDescription(), "Empty");
    EXPECT_EQ(Status::emptyForCurrentFilter().debugDescription(), "Empty for current filter");
    EXPECT_EQ(Status::loading().debugDescription(), "Loading");
}

TEST(ParaphrasingPremiumTeaser, ShowsOnlyForAPremiumOnlyLanguageOfTheMode) {
    using Result = LanguageDetector::DetectionResult;
    const Result english = Result::detected(SupportedLanguageVariant::en_us);
    const struct {
        const char *name;
        bool isPremium;
        ParaphrasingMode mode;
        Result detected;
        bool teaser;
    } cases[] = {
        {"free user, premium-only language", false, ParaphrasingMode::formality(), english, true},
        {"premium user", true, ParaphrasingMode::formality(), english, false},
        {"a mode for all languages", false, ParaphrasingMode::general(), english, false},
        {"the language in both sets", false, ParaphrasingMode::paraphrase(), english, false},
        {"no paraphrasing language", false, ParaphrasingMode::formality(),
         Result::detected(SupportedLanguageVariant::ja_jp), false},
        {"detection unsupported", false, ParaphrasingMode::formality(), Result::unsupported("hi"), false},
        {"detection failure", false, ParaphrasingMode::formality(), Result{}, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(ParaphrasingCardState::premiumTeaserApplies(testCase.isPremium, testCase.mode, testCase.detected),
                  testCase.teaser);
    }
}

TEST_F(ParaphrasingCardStateTest, LoadedProposalsSetTheFooterAtOnceAndTheTeaserATurnLater) {
    detector->sourceLanguage.set(LanguageDetector::DetectionResult::detected(SupportedLanguageVariant::en_us));
    controller->filterByMode.set(ParaphrasingMode::formality());
    const auto state = makeState();
    QCoreApplication::processEvents();
    EXPECT_FALSE(state->shouldShowPremiumFooter.value());

    controller->proposals.set(Proposals::loaded({rewrite(ParaphrasingMode::general(), "General.")}));
    EXPECT_TRUE(state->shouldShowPremiumFooter.value());
    EXPECT_FALSE(state->shouldShowPremiumTeaser.value());
    QCoreApplication::processEvents();
    EXPECT_TRUE(state->shouldShowPremiumTeaser.value());

    // Loading leaves both flags as they are; premium turns them off once loaded again.
    account->isPremium.set(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(state->shouldShowPremiumFooter.value());
    EXPECT_FALSE(state->shouldShowPremiumTeaser.value());
    controller->proposals.set(Proposals::loading());
    account->isPremium.set(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(state->shouldShowPremiumFooter.value());
}

TEST_F(ParaphrasingCardStateTest, AReleasedStateStopsFollowingWhileItsLoadStillRuns) {
    auto state = makeState({3, 4});
    state.reset();
    // An empty start changes nothing, so only the two life lines show.
    EXPECT_THAT(log.lines(), ElementsAre("init(sentence:)", "deinit"));
    log.clear();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_THAT(controller->calls, ElementsAre("updateAvailableModes", "load Text range: 3 <-> 7 in variant(en-US)"));
    EXPECT_EQ(controller->proposals.value(), Proposals::loading());
    controller->proposals.set(Proposals::loaded({rewrite(ParaphrasingMode::general(), "Later.")}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.lines().isEmpty());
}

}  // namespace
