#include "CheckRoadFixture.h"
#include "LocalBackend/LocalBackendTestSupport.h"

#include <QTemporaryDir>

using namespace Orthova;

namespace {

// The rephrasings of one checked sentence through the bundled engine and the local server.
class CheckerParaphrasingTest : public CheckRoadFixture {
protected:
    void SetUp() override {
        const auto started = server.start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        useEngine();
        setHostText(QStringLiteral("It's a tset. All is well."));
        useTasks(server.baseURL().resolved(QUrl(QStringLiteral("v2/"))));
        checker->start(Orthova::CheckerTasks::shared());
        focusField();
        ASSERT_TRUE(finishCheck());
        ASSERT_EQ(checker->sentenceRanges().value().size(), 2);
    }
    QList<ParaphrasingProposal> proposalsOf(int sentence, Platform::CancellationToken token = {}) {
        return TestSupport::runToCompletion(
            checker->getParaphrasingProposals(*checker->sentenceRanges().value().at(sentence), hostApp, token));
    }

    QTemporaryDir dataFolder;
    LocalBackend::LocalBackendServer server{
        {0, dataFolder.filePath(QStringLiteral("data")), withGrammarOffUnlessAsked()}};
};

TEST_F(CheckerParaphrasingTest, TheSentenceGetsAGeneralAndAFormalRewriteOfOneSubmission) {
    const QList<ParaphrasingProposal> proposals = proposalsOf(0);
    ASSERT_EQ(proposals.size(), 2);
    EXPECT_EQ(proposals[0].mode.id, "general");
    EXPECT_EQ(proposals[0].proposal, "It's a test.");
    EXPECT_EQ(proposals[1].mode.id, "formality");
    EXPECT_TRUE(proposals[1].mode.supportedLanguages.requiresPremium(OVCore::ParaphrasingLanguage::en));
    EXPECT_EQ(proposals[1].proposal, "It is a test.");
    for (const ParaphrasingProposal &proposal : proposals) {
        EXPECT_EQ(proposal.text, "It's a tset.");
        EXPECT_FALSE(proposal.id.isNull());
    }
    ASSERT_TRUE(proposals[0].submissionId);
    EXPECT_EQ(proposals[0].submissionId, proposals[1].submissionId);
    EXPECT_NE(proposalsOf(0)[0].submissionId, proposals[0].submissionId);
    // Nothing to rewrite: no proposals.
    EXPECT_TRUE(proposalsOf(1).isEmpty());
}

TEST_F(CheckerParaphrasingTest, NoFieldIdentifierNoTextOrACancelGivesNothing) {
    AXMonitor::Focus focus = fieldFocus();
    focus.textFieldIdentifier.reset();
    monitor->focus.set(focus);
    EXPECT_TRUE(proposalsOf(0).isEmpty());
    focusField();
    // A range past the text has no text.
    EXPECT_TRUE(TestSupport::runToCompletion(checker->getParaphrasingProposals(SentenceRange({400, 3}), hostApp, {}))
                    .isEmpty());

    Platform::CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_TRUE(proposalsOf(0, cancelled.token()).isEmpty());
}

}  // namespace
