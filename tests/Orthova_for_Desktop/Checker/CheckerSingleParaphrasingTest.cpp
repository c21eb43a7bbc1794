#include "CheckRoadFixture.h"
#include "LocalBackend/LocalBackendTestSupport.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphraserCoreFactory.h"
#include "Orthova_for_Desktop/Paraphrasing/TavrinParaphraserClient.h"
#include "Orthova_for_Desktop/Seams/CoreToolStatus.h"
#include "Platform/Tasks/JSActor.h"
#include "support/LogCapture.h"

#include <QTemporaryDir>

using namespace Orthova;

namespace {

// The bundled paraphrasing scripts against a server of the test's own.
class LocalParaphraserCoreFactory final : public ParaphraserCoreFactory {
public:
    explicit LocalParaphraserCoreFactory(QUrl api) : m_api(std::move(api)) {}
    std::shared_ptr<ParaphraserCore::TavrinParaphraserCore> makeCore() override {
        return std::make_shared<ParaphraserCore::TavrinParaphraserCore>(
            JavascriptRuntime::URLSessionHTTPClient::shared(), m_api,
            TNBase::PlatformType(TNBase::PlatformType::desktop));
    }

private:
    QUrl m_api;
};

// One rewrite for the AI tools through the checker, the paraphraser client and its core, with
// LocalBackend in process.
class CheckerSingleParaphrasingTest : public CheckRoadFixture {
protected:
    void SetUp() override {
        const auto started = server.start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        factory = std::make_shared<LocalParaphraserCoreFactory>(server.baseURL());
        installedFactory.emplace(ParaphraserCoreFactory::slot(), factory);
        focusField();
    }
    ParaphrasingProposal rewrite(const QString &text, const std::optional<QUuid> &submission) {
        return TestSupport::runToCompletion(checker->getParaphrasingProposal(
            text, SupportedLanguageVariant::en_gb, ParaphrasingMode::natural(), hostApp, submission));
    }

    QTemporaryDir dataFolder;
    LocalBackend::LocalBackendServer server{
        {0, dataFolder.filePath(QStringLiteral("data")), withGrammarOffUnlessAsked()}};
    std::shared_ptr<ParaphraserCoreFactory> factory;
    std::optional<Platform::ScopedService<ParaphraserCoreFactory>> installedFactory;
    Platform::ScopedService<ParaphraserClient> installedClient{ParaphraserClient::slot(),
                                                               std::make_shared<TavrinParaphraserClient>()};
};

TEST_F(CheckerSingleParaphrasingTest, LocalBackendsNaturalRewriteComesBackAsAProposal) {
    const QUuid submission = QUuid::createUuid();
    const ParaphrasingProposal proposal = rewrite(QStringLiteral("It's a tset."), submission);
    EXPECT_EQ(proposal.proposal, "It's a test.");
    EXPECT_EQ(proposal.text, "It's a tset.");
    EXPECT_EQ(proposal.mode.id, "natural");
    EXPECT_EQ(proposal.submissionId, submission);
    EXPECT_FALSE(proposal.id.isNull());
}

TEST_F(CheckerSingleParaphrasingTest, AFieldWithoutAnIdentifierIsAnUndefinedFocusElement) {
    AXMonitor::Focus focus = fieldFocus();
    focus.textFieldIdentifier.reset();
    monitor->focus.set(focus);
    LogCapture log;
    try {
        rewrite(QStringLiteral("It's a tset."), std::nullopt);
        ADD_FAILURE() << "no error";
    } catch (const CoreToolsError &error) {
        EXPECT_EQ(error.kind(), CoreToolsError::Kind::undefinedFocusElement);
        EXPECT_EQ(error.text(), "no instance ID for focus element");
    }
    EXPECT_TRUE(
        log.lines().contains("❌🖍️ getParaphrasingProposal(text:language:mode:activeApp:submissionID:) > no "
                             "instance ID for focus element > set status Done"));
}

TEST(CheckerSingleParaphrasingStandIn, AnswersNothingButEmptyResult) {
    const std::shared_ptr<Checker> standIn = Checker::makeStandIn();
    try {
        TestSupport::runToCompletion(standIn->getParaphrasingProposal(
            QStringLiteral("Text."), SupportedLanguageVariant::en_us, ParaphrasingMode::general(), {}, std::nullopt));
        ADD_FAILURE() << "no error";
    } catch (const CoreToolsError &error) {
        EXPECT_EQ(error.kind(), CoreToolsError::Kind::emptyResult);
    }
}

}  // namespace
