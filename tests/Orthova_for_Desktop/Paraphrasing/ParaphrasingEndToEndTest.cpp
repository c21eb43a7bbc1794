#include "LocalBackend/LocalBackendTestSupport.h"
#include "Orthova_for_Desktop/Checker/CheckRoadFixture.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardRegistration.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardServices.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingProposalView.h"
#include "Orthova_for_Desktop/TextAccess/AXTextReplacer.h"
#include "Orthova_for_Desktop/TextAccess/DesktopKeyInputManager.h"
#include "Orthova_for_Desktop/TextAccess/ElectronTextReplacer.h"
#include "Orthova_for_Desktop/TextAccess/SlotCorrectionNeighbours.h"
#include "Platform/KeyEvents/Simulated/SimulatedKeyEventPoster.h"
#include "support/QStringPrinting.h"

#include <QAbstractButton>
#include <QTemporaryDir>

using namespace Orthova;

namespace {

// The paraphrasing road on the real checker, engine, card state, card controller and
// paraphrasing controller, against LocalBackend in process.
class ParaphrasingEndToEnd : public CheckRoadFixture, protected ParaphrasingCardServices {
protected:
    void SetUp() override {
        const auto started = server.start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        useEngine();
        setHostText(QStringLiteral("This is a tset. It's here."));
        desktop->activate(hostPid);
        desktop->focusElement(*field);
        useTasks(server.baseURL().resolved(QUrl(QStringLiteral("v2/"))));
        remakeParaphrasing();
        // The rewrite goes in through the real writers over the keys.
        const std::shared_ptr<TextWriter> writer = TextWriter::makeKeyEventWriter(keys);
        installedHelper.emplace(CorrectionHelper::slot(),
                                makeHelperOverSlots(std::make_shared<ElectronTextReplacer>(keys, writer),
                                                    std::make_shared<AXTextReplacer>(writer, keys)));
        checker->start(Orthova::CheckerTasks::shared());
        focusField();
        ASSERT_TRUE(finishCheck());
        ASSERT_EQ(checker->sentenceRanges().value().size(), 2);
        registerParaphrasingCard(*content);
        paraphrasing->start();
        paraphrasing->filterByMode.set(ParaphrasingMode::all());
        drain();
    }

    // The rewrites the shown card lists, once they came.
    QStringList shownRewrites() const {
        QStringList texts;
        if (ParaphrasingCardView *card = shownCard())
            for (const ParaphrasingProposalView *row : card->proposalViews())
                texts << row->proposal().proposal;
        return texts;
    }
    QString hostText() const {
        const auto answer = desktop->copyAttributeValue(*field, QStringLiteral("AXValue"));
        const QString *text = answer.value.get<QString>();
        return text ? *text : QString();
    }

    QTemporaryDir dataFolder;
    LocalBackend::LocalBackendServer server{
        {0, dataFolder.filePath(QStringLiteral("data")), withGrammarOffUnlessAsked()}};
    Platform::ScopedService<Platform::KeyEventPoster> installedPoster{
        Platform::KeyEventPoster::slot(), std::make_shared<Platform::SimulatedKeyEventPoster>(desktop)};
    std::shared_ptr<DesktopKeyInputManager> keys = std::make_shared<DesktopKeyInputManager>();
    Platform::ScopedService<KeyInputManager> installedKeys{KeyInputManager::slot(), keys};
    std::optional<Platform::ScopedService<CorrectionHelper>> installedHelper;
};

TEST_F(ParaphrasingEndToEnd, ApplyingARewriteWritesItRechecksAndLoadsTheNextSentence) {
    // A caret in "tset".
    ASSERT_TRUE(paraphrasing->showParaphrasingCard(Platform::TextRange{12, 0}));
    ASSERT_TRUE(runUntil([this] { return !shownRewrites().isEmpty(); }))
        << "filter " << paraphrasing->filterByMode.value().id.toStdString() << " proposals "
        << int(paraphrasing->proposals.value().state()) << " card " << (shownCard() != nullptr) << " status "
        << (shownCard() ? shownCard()->cardState().status.value().debugDescription().toStdString() : "");
    EXPECT_EQ(paraphrasing->selectedSentenceIndex.value(), 0);
    EXPECT_EQ(shownRewrites(), QStringList{"This is a test."});
    EXPECT_EQ(server.requestCount("/v2/rephrase"), 1);

    QPointer<ParaphrasingCardView> first = shownCard();
    first->proposalViews().at(0)->applyButton().click();
    ASSERT_TRUE(runUntil([this, &first] {
        return paraphrasing->selectedSentenceIndex.value() == 1 && shownCard() != first &&
               shownRewrites() == QStringList{"It is here."};
    })) << hostText().toStdString()
        << " | " << shownRewrites().join(" | ").toStdString();
    EXPECT_EQ(hostText(), "This is a test. It's here.");
    EXPECT_EQ(shownRewrites(), QStringList{"It is here."});
    // The first card is gone; each sentence shown asked once.
    EXPECT_TRUE(first.isNull());
    drain();
    EXPECT_EQ(server.requestCount("/v2/rephrase"), 2);
}

}  // namespace
