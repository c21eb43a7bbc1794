#include "OVCore/OVCoreTestSupport.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Checker/EngineTextFieldRegistry.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Orthova;
using OVCore::TextField;

namespace {

// A registry over an environment of our engine script, both made, used and dropped on the
// JSActor.
class OVCoreTextFieldsTest : public testing::Test {
protected:
    void SetUp() override { useScripts(OVCore::OVCoreEnvironment::bundleFolder()); }
    void TearDown() override {
        onActor([this] {
            registry.reset();
            environment.reset();
        });
    }
    void useScripts(const QString &folder) {
        onActor([&] {
            registry.reset();
            environment =
                std::make_shared<OVCore::OVCoreEnvironment>(std::make_shared<NoNetworkHTTPClient>(), false, folder);
            registry = std::make_unique<EngineTextFieldRegistry>(environment);
        });
    }
    std::shared_ptr<TextField> field(const QString &id) {
        return onActor([&]() -> QCoro::Task<std::shared_ptr<TextField>> {
            co_return co_await registry->textField(testConfig(id));
        });
    }
    QString evaluate(const QString &script) {
        return onActor([&] { return environment->context().evaluateScript(script).toString(); });
    }
    QStringList ids() {
        return onActor([&] {
            QStringList list;
            for (const std::shared_ptr<TextField> &item : registry->textFields().items())
                list << item->id();
            return list;
        });
    }

    std::shared_ptr<OVCore::OVCoreEnvironment> environment;
    std::unique_ptr<EngineTextFieldRegistry> registry;
};

TEST_F(OVCoreTextFieldsTest, AFieldIsReusedByIDUntilItsEngineObjectIsGone) {
    const std::shared_ptr<TextField> first = field("a");
    ASSERT_TRUE(first);
    EXPECT_EQ(field("a"), first);
    EXPECT_EQ(evaluate("String(textField_a._forceLanguageCheck)"), "true");

    onActor([&] { first->destroy(); });
    const std::shared_ptr<TextField> second = field("a");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(ids(), QStringList{"a"});
    EXPECT_EQ(evaluate("typeof textField_a"), "object");
}

// A field made before the stored sign-in was read, or before a sign-out, is made again for the
// account the configuration now names; the same account keeps its field.
TEST_F(OVCoreTextFieldsTest, AFieldIsMadeAgainForAnotherAccount) {
    const auto fieldFor = [&](const std::optional<QString> &token) {
        OVCore::TextFieldConfig config = testConfig("a");
        if (token)
            config.user = OVCore::TextFieldConfig::User{QStringLiteral("ann@example.com"), *token};
        return onActor(
            [&]() -> QCoro::Task<std::shared_ptr<TextField>> { co_return co_await registry->textField(config); });
    };
    const std::shared_ptr<TextField> signedOut = fieldFor(std::nullopt);
    const std::shared_ptr<TextField> signedIn = fieldFor(QStringLiteral("ann-token"));
    ASSERT_TRUE(signedOut && signedIn);
    EXPECT_NE(signedIn, signedOut);
    EXPECT_EQ(evaluate("String(textField_a._token())"), "ann-token");
    EXPECT_EQ(fieldFor(QStringLiteral("ann-token")), signedIn);

    EXPECT_NE(fieldFor(std::nullopt), signedIn);
    EXPECT_EQ(evaluate("String(textField_a._token())"), "null");
    EXPECT_EQ(ids(), QStringList{"a"});
}

TEST_F(OVCoreTextFieldsTest, TheEleventhFieldEvictsAndDestroysTheOldest) {
    for (int index = 0; index < 11; ++index)
        ASSERT_TRUE(field(QStringLiteral("f%1").arg(index)));
    const QStringList kept = ids();
    EXPECT_EQ(kept.size(), 10);
    EXPECT_EQ(kept.front(), "f10");
    EXPECT_FALSE(kept.contains("f0"));
    EXPECT_EQ(evaluate("typeof textField_f0"), "undefined");
    EXPECT_EQ(evaluate("typeof textField_f1"), "object");
}

TEST_F(OVCoreTextFieldsTest, ResetDestroysEveryField) {
    for (const QString &id : {QStringLiteral("x"), QStringLiteral("y")})
        ASSERT_TRUE(field(id));
    onActor([&]() -> QCoro::Task<void> { co_await registry->resetTextFields(); });
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_EQ(evaluate("typeof textField_x + ' ' + typeof textField_y"), "undefined undefined");
    onActor([&]() -> QCoro::Task<void> { co_await registry->resetTextFields(); });
    ASSERT_TRUE(field("x"));
    EXPECT_EQ(ids(), QStringList{"x"});
}

TEST_F(OVCoreTextFieldsTest, TheEngineGetsTheIgnoredRuleLanguageAndWord) {
    ASSERT_TRUE(field("a"));
    const LogCapture log({.category = QStringLiteral("OVCoreTextFields")});
    onActor([&] {
        registry->ignoreRule("RULE_X", "teh", "a");
        registry->changeLanguage("de-DE", "a");
        registry->addToDictionary("Orthova", "a");
    });
    EXPECT_EQ(evaluate("JSON.stringify(textField_a._ignoredRules)"),
              R"([{"id":"RULE_X","language":"*","phrase":"teh"}])");
    EXPECT_EQ(evaluate("textField_a._forcedLanguage"), "de-DE");
    EXPECT_EQ(evaluate("JSON.stringify(textField_a._addedWords)"), R"(["Orthova"])");

    // A third line may follow: without a network the service never stores the word.
    const QList<Platform::LogRecord> records = log.records();
    ASSERT_GE(records.size(), 2);
    EXPECT_EQ(records.at(0).revealedMessage, "ignoreRule(ruleID:phrase:instanceID:) > phrase: teh");
    EXPECT_FALSE(records.at(0).message.contains("teh")) << "phrases are private";
    EXPECT_EQ(records.at(1).revealedMessage, "addToDictionary(word:instanceID:) > word: Orthova");
    EXPECT_FALSE(records.at(1).message.contains("Orthova"));
}

// A sign-in drops the fields and makes them again for the account: what the user ignored in an
// input stays ignored there, and only there.
TEST_F(OVCoreTextFieldsTest, AnIgnoredRuleStaysIgnoredInAFieldMadeAgainForItsInput) {
    const auto signedIn = [] {
        OVCore::TextFieldConfig config = testConfig("a");
        config.user = OVCore::TextFieldConfig::User{QStringLiteral("ann@example.com"), QStringLiteral("ann-token")};
        return config;
    };
    const struct {
        const char *way;
        bool reset;
    } ways[] = {{"all fields reset, as a sign-in does", true}, {"the field made for the new account", false}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        useScripts(OVCore::OVCoreEnvironment::bundleFolder());
        ASSERT_TRUE(field("a") && field("b"));
        onActor([&] { registry->ignoreRule("RULE_X", "Their", "a"); });
        if (way.reset)
            onActor([&]() -> QCoro::Task<void> { co_await registry->resetTextFields(); });
        const std::shared_ptr<TextField> again = onActor(
            [&]() -> QCoro::Task<std::shared_ptr<TextField>> { co_return co_await registry->textField(signedIn()); });
        ASSERT_TRUE(again);
        EXPECT_EQ(evaluate("String(textField_a._token())"), "ann-token");
        EXPECT_EQ(evaluate("JSON.stringify(textField_a._ignoredRules)"),
                  R"([{"id":"RULE_X","language":"*","phrase":"Their"}])");
        ASSERT_TRUE(field("b"));
        EXPECT_EQ(evaluate("JSON.stringify(textField_b._ignoredRules)"), "[]");
    }
}

TEST_F(OVCoreTextFieldsTest, UnknownIDsAreLoggedAndChangeNothing) {
    ASSERT_TRUE(field("known"));
    const LogCapture log({.category = QStringLiteral("OVCoreTextFields")});
    onActor([&] {
        registry->changeLanguage("de-DE", "nope");
        registry->ignoreRule("R", "p", "nope");
        registry->addToDictionary("w", "nope");
    });
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).contains("no TextField found with ID nope")) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).contains("known"));
    EXPECT_EQ(lines.at(1), "ignoreRule(ruleID:phrase:instanceID:) > no textfield with instance ID: nope");
    EXPECT_EQ(lines.at(2), "addToDictionary(word:instanceID:) > no textfield with instance ID: nope");
    EXPECT_EQ(evaluate("textField_known._forcedLanguage"), "null");
}

TEST_F(OVCoreTextFieldsTest, AnEngineThatMakesNoFieldLeavesNothingBehind) {
    ScriptFolder folder;
    folder.write("orthova.core-10.2.0-master5121", "var TextField = function () { throw new Error('no engine'); };");
    useScripts(folder.path());
    const LogCapture log({.category = QStringLiteral("OVCoreTextFields")});
    EXPECT_EQ(field("a"), nullptr);
    EXPECT_TRUE(ids().isEmpty());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().endsWith("textField(for:) > Could not construct TextField (null response)"));
}

// The process's environment, taken by the registry, knows the configured server before any field
// names one: the paid-plan check after a sign-in goes there.
TEST(OVCoreTextFieldsSharedEnvironment, TheEngineLearnsTheConfiguredServer) {
    const QString address = onActor([] {
        EngineTextFieldRegistry registry;
        return registry.environment()->context().evaluateScript(QStringLiteral("engineApiServerUrl")).toString();
    });
    EXPECT_EQ(address, AppGroupDefaults::apiBaseURL().toString());
}

}  // namespace
