#include "CheckRoadFixture.h"
#include "Orthova_for_Desktop/Checker/CheckTextFieldConfig.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"

using namespace Orthova;

namespace {

const QUrl cloudAddress(QStringLiteral("https://api.example.com/v2/"));

class CheckTextFieldConfigTest : public CheckRoadFixture {
protected:
    void SetUp() override {
        for (const char *key :
             {"serverType", "customServerUrl", "motherTongue", "globalPickyMode", "hasPremiumSubscription"})
            defaults().defaults().removeObject(QString::fromLatin1(key));
        account->setCredentials(QStringLiteral("token-1"), QStringLiteral("ann@example.com"), 7);
    }
    static AppGroupDefaults &defaults() { return *AppGroupDefaults::shared(); }
    OVCore::TextFieldConfig config() const {
        return checkTextFieldConfig(QStringLiteral("field-1"), cloudAddress, defaults());
    }
};

// The token goes to the configured cloud or to this machine only, never to a typed-in remote host.
TEST_F(CheckTextFieldConfigTest, TheServerTypeDecidesTheAddressAndWhetherTheTokenGoes) {
    struct Case {
        std::optional<QString> serverType;
        QString customAddress;
        std::optional<QString> address;
        bool sendsToken;
    };
    const Case cases[] = {
        {std::nullopt, {}, cloudAddress.toString(), true},
        {"cloud", {}, cloudAddress.toString(), true},
        {"Cloud", {}, cloudAddress.toString(), true},
        {"local", {}, "http://localhost:8081/v2/", true},
        {"other", "http://checker.example.org/v2/", "http://checker.example.org/v2/", false},
        {"other", "http://127.0.0.1:9000/v2/", "http://127.0.0.1:9000/v2/", true},
        {"other", "http://[::1]:9000/v2/", "http://[::1]:9000/v2/", true},
        {"other", "http://localhost.example.org/v2/", "http://localhost.example.org/v2/", false},
        {"other", {}, std::nullopt, false},
    };
    for (const Case &check : cases) {
        SCOPED_TRACE(check.serverType.value_or("missing").toStdString() + " " + check.customAddress.toStdString());
        if (check.serverType)
            defaults().setServerType(*check.serverType);
        else
            defaults().defaults().removeObject(QStringLiteral("serverType"));
        defaults().setCustomServerURL(check.customAddress);
        const OVCore::TextFieldConfig made = config();
        EXPECT_EQ(made.apiServerUrl, check.address);
        ASSERT_EQ(made.user.has_value(), check.sendsToken);
        if (made.user) {
            EXPECT_EQ(made.user->email, "ann@example.com");
            EXPECT_EQ(made.user->token, "token-1");
        }
    }

    defaults().defaults().removeObject(QStringLiteral("serverType"));
    account->clearCredentials();
    EXPECT_FALSE(config().user);
}

TEST_F(CheckTextFieldConfigTest, PlanLanguagesLevelAndVersionComeFromTheSettings) {
    OVCore::TextFieldConfig made = config();
    EXPECT_EQ(made.instanceId, "field-1");
    EXPECT_FALSE(made.isPremium);
    EXPECT_EQ(made.checkLevel, "hidden-picky");
    EXPECT_EQ(made.motherTongue, "none");
    EXPECT_EQ(made.languageVariants,
              (QMap<QString, QString>{{"ca", "ca-ES"}, {"de", "de-DE"}, {"en", "en-US"}, {"pt", "pt-BR"}}));
    EXPECT_TRUE(made.disableRecommendations);  // no assignment: the experiment's default, off
    EXPECT_TRUE(made.dictionary.isEmpty());
    EXPECT_TRUE(made.disabledRules.isEmpty());
    EXPECT_EQ(made.version, Bundle::main().versionString());

    defaults().defaults().setObject(QStringLiteral("globalPickyMode"), true);
    defaults().defaults().setObject(QStringLiteral("hasPremiumSubscription"), true);
    defaults().defaults().setObject(QStringLiteral("motherTongue"), QStringLiteral("de"));
    defaults().setForcePreferredLanguages(true);
    made = config();
    EXPECT_TRUE(made.isPremium);
    EXPECT_EQ(made.checkLevel, "picky");
    EXPECT_EQ(made.motherTongue, "de");
    EXPECT_EQ(made.forcePreferredLanguages, true);

    defaults().defaults().setObject(QStringLiteral("motherTongue"), QStringLiteral("xx"));
    EXPECT_EQ(config().motherTongue, "none");
}

}  // namespace
