#include "JavascriptRuntime/JsTestSupport.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphraserCoreFactory.h"
#include "Orthova_for_Desktop/Paraphrasing/TavrinParaphraser.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "support/RunTask.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

using namespace Orthova;
using ParaphraserCore::ParaphraserCoreError;
using Category = ParaphraserCore::ParaphraserCoreErrorCategory;
using TestSupport::runToCompletion;
using V = SupportedLanguageVariant;

namespace {

// A core whose answer names what it was sent: "<mode> <language> <region> <premium> <token>".
const char *echoingCore = R"(
var config = {}, token = null;
self.Paraphraser = {
  setConfig: function (key, value) { config[key] = value; return Promise.resolve(); },
  getParaphrasedText: function (request) {
    return new Promise(function (resolve) { setTimeout(function () {
      resolve({ beam: [request.mode, config.INPUT_LANGUAGE, config.REGIONAL_LANGUAGE || '-',
                       config.IS_PREMIUM_USER, String(token)].join(' ') });
    }, 0); });
  }
};
self.setUserToken = function (value) { token = value; };
self.setApiUrl = function () {};
self.setPlatformType = function () {};
)";

class CountingCoreFactory final : public ParaphraserCoreFactory {
public:
    explicit CountingCoreFactory(QString folder) : m_folder(std::move(folder)) {}
    std::shared_ptr<ParaphraserCore::TavrinParaphraserCore> makeCore() override {
        ++made;
        return std::make_shared<ParaphraserCore::TavrinParaphraserCore>(std::make_shared<NoNetworkHTTPClient>(),
                                                                        std::nullopt, std::nullopt, m_folder);
    }
    std::atomic<int> made = 0;

private:
    QString m_folder;
};

class TokenStore final : public UserAccountStore {
public:
    QCoro::Task<bool> loadToken() override { co_return true; }
    std::optional<QString> token() const override { return storedToken; }
    std::optional<QString> username() const override { return std::nullopt; }
    std::optional<qint64> userId() const override { return std::nullopt; }
    bool isLoggedIn() const override { return bool(storedToken); }
    void setCredentials(const QString &token, const QString &, qint64) override { storedToken = token; }
    void clearCredentials() override { storedToken.reset(); }
    std::optional<QString> storedToken;
};

class ParaphraserClientTest : public testing::Test {
protected:
    void SetUp() override {
        QFile core(folder.filePath(QStringLiteral("paraphraser_core_0_57_0.js")));
        ASSERT_TRUE(core.open(QIODevice::WriteOnly));
        core.write(echoingCore);
        core.close();
        QFile client(folder.filePath(QStringLiteral("client.js")));
        ASSERT_TRUE(client.open(QIODevice::WriteOnly));
    }

    QCoro::Task<ParaphraserCore::ParaphraseResult> paraphrase(const ParaphrasingMode &mode, V variant, bool premium) {
        return TavrinParaphraser::getParaphrasingFor(QStringLiteral("Text."), mode, variant, premium, 0);
    }
    // The beam the core answered, or the error's category and message.
    QString outcome(const ParaphrasingMode &mode, V variant, bool premium) {
        try {
            return runToCompletion(paraphrase(mode, variant, premium)).beam.value_or(QStringLiteral("no beam"));
        } catch (const ParaphraserCoreError &error) {
            EXPECT_EQ(error.underlyingError(), nullptr);
            EXPECT_EQ(error.code(), std::nullopt);
            return QStringLiteral("error %1: %2").arg(int(error.category())).arg(error.message().value_or(QString()));
        }
    }

    QTemporaryDir folder;
    std::shared_ptr<CountingCoreFactory> factory = std::make_shared<CountingCoreFactory>(folder.path());
    Platform::ScopedService<ParaphraserCoreFactory> installedFactory{ParaphraserCoreFactory::slot(), factory};
    std::shared_ptr<TokenStore> account = std::make_shared<TokenStore>();
    Platform::ScopedService<UserAccountStore> installedAccount{UserAccountStore::slot(), account};
};

TEST_F(ParaphraserClientTest, VariantModeAndPlanDecideWhatIsSent) {
    const QString languageNotSupported = QString::number(int(Category::languageNotSupported));
    const QString modeNotSupported = QString::number(int(Category::modeNotSupportedForLanguage));
    const QString premiumRequired = QString::number(int(Category::premiumRequired));
    struct Row {
        ParaphrasingMode mode;
        V::Case variant;
        bool premium;
        QString outcome;
    };
    const Row rows[] = {
        {ParaphrasingMode::general(), V::fr, true,
         "error " + languageNotSupported + ": Variant 'fr' is not supported by the paraphraser"},
        {ParaphrasingMode::general(), V::pt_pt, true,
         "error " + languageNotSupported + ": Variant 'pt-PT' is not supported by the paraphraser"},
        {ParaphrasingMode::general(), V::pt_br, false, "standard pt - false null"},
        {ParaphrasingMode::formality(), V::de_de, false,
         "error " + premiumRequired + ": Mode 'formality' requires a Premium account for language 'de'"},
        {ParaphrasingMode::formality(), V::de_de, true, "formal de - true null"},
        {ParaphrasingMode::paraphrase(), V::es, true,
         "error " + modeNotSupported + ": Mode 'paraphrase' is not supported for language 'es'"},
        {ParaphrasingMode::paraphrase(), V::en_gb, false, "fluency en GB false null"},
        {ParaphrasingMode::all(), V::en_za, false, "standard en ZA false null"},
        {ParaphrasingMode::natural(), V::nl, false, "natural nl - false null"},
        {ParaphrasingMode::academic(), V::en_us, false,
         "error " + premiumRequired + ": Mode 'academic' requires a Premium account for language 'en'"},
        {ParaphrasingMode::shortened(), V::es, true, "shorten es - true null"},
        {ParaphrasingMode{"poetic", ParaphrasingMode::SupportedLanguages::all()}, V::de_ch, false,
         "standard de - false null"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(row.mode.id, V(row.variant).rawValue()).arg(row.premium).toStdString());
        EXPECT_EQ(outcome(row.mode, row.variant, row.premium), row.outcome);
    }
}

TEST_F(ParaphraserClientTest, TheAccountsTokenIsSentWhenSignedIn) {
    account->storedToken = QStringLiteral("t0ken");
    EXPECT_EQ(outcome(ParaphrasingMode::general(), V::en_us, true), "standard en US true t0ken");
    account->storedToken.reset();
    EXPECT_EQ(outcome(ParaphrasingMode::general(), V::en_us, true), "standard en US true null");
}

TEST_F(ParaphraserClientTest, RefusedRequestsMakeNoCoreAndConcurrentFirstRequestsMakeOne) {
    outcome(ParaphrasingMode::general(), V::fr, false);
    EXPECT_EQ(factory->made, 0);
    QCoro::Task<ParaphraserCore::ParaphraseResult> first = paraphrase(ParaphrasingMode::general(), V::en_us, false);
    QCoro::Task<ParaphraserCore::ParaphraseResult> second = paraphrase(ParaphrasingMode::general(), V::de_at, false);
    EXPECT_EQ(runToCompletion(std::move(second)).beam, "standard de - false null");
    EXPECT_EQ(runToCompletion(std::move(first)).beam, "standard en US false null");
    EXPECT_EQ(factory->made, 1);
}

TEST(ParaphraserClient, CoreModes) {
    EXPECT_EQ(coreMode(ParaphrasingMode::all()), OVCore::MultiSentenceParaphrasingMode::standard);
    EXPECT_EQ(coreMode(ParaphrasingMode::expanded()), OVCore::MultiSentenceParaphrasingMode::expand);
    EXPECT_EQ(coreMode(ParaphrasingMode::simplicity()), OVCore::MultiSentenceParaphrasingMode::simple);
    EXPECT_EQ(coreMode(ParaphrasingMode{"poetic"}), OVCore::MultiSentenceParaphrasingMode::standard);
}

}  // namespace
