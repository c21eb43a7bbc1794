#include "OVCore/AdapterConfig.h"
#include "OVCore/TextFieldConfig.h"
#include "OVCore/TransportConfig.h"
#include "Platform/Json/Json.h"
#include "TNNetworking/JSONCoding.h"

#include <gtest/gtest.h>

#include <set>

using namespace OVCore;
using Platform::DecodingError;
using TNBase::PlatformType;
using Kind = DecodingError::Kind;

namespace {

std::set<std::string> keysOf(const nlohmann::json &object) {
    std::set<std::string> keys;
    for (const auto &entry : object.items())
        keys.insert(entry.key());
    return keys;
}

// Decoding fails with this kind at this path.
void expectDecodingFailure(const nlohmann::json &json, const auto &decode, Kind kind, const QStringList &path) {
    try {
        decode(json);
        ADD_FAILURE() << "decoded " << json.dump();
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind, kind) << error.description().toStdString();
        EXPECT_EQ(error.codingPath, path) << error.description().toStdString();
    }
}

TextFieldConfig minimalTextFieldConfig(CheckLevel level = CheckLevel::normal) {
    return TextFieldConfig(QStringLiteral("field-1"), std::nullopt, std::nullopt, false, {QStringLiteral("en")}, false,
                           QStringLiteral("de"), {}, level, false, std::nullopt, {}, {}, std::nullopt, std::nullopt,
                           std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

TEST(OVCoreConfig, MinimalTextFieldConfigHasTenKeysAndFalseIsWritten) {
    const nlohmann::json json = minimalTextFieldConfig(CheckLevel::picky);
    EXPECT_EQ(keysOf(json),
              (std::set<std::string>{"instanceId", "isPremium", "preferredLanguages", "forcePreferredLanguages",
                                     "motherTongue", "languageVariants", "checkLevel", "disableRecommendations",
                                     "dictionary", "disabledRules"}));
    EXPECT_EQ(json["forcePreferredLanguages"], false);
    EXPECT_EQ(json["checkLevel"], "picky");
    EXPECT_EQ(json["languageVariants"], nlohmann::json::object());
    EXPECT_EQ(json["dictionary"], nlohmann::json::array());
    EXPECT_EQ(TNNetworking::encodeJSON(json["languageVariants"]), "{}");

    TextFieldConfig config = minimalTextFieldConfig();
    config.debug = false;
    config.languageVariants.insert(QStringLiteral("en"), QStringLiteral("en-GB"));
    const nlohmann::json withDebug = config;
    EXPECT_EQ(withDebug["debug"], false);
    EXPECT_EQ(withDebug["languageVariants"], nlohmann::json::parse(R"({"en": "en-GB"})"));
}

TEST(OVCoreConfig, DecodedTextFieldConfigKeepsAbsentOptionalsAndAnyCheckLevel) {
    nlohmann::json json = minimalTextFieldConfig();
    json.erase("forcePreferredLanguages");
    json["checkLevel"] = "strict";
    json["user"] = nullptr;
    json["unknown"] = 1;
    const auto config = json.get<TextFieldConfig>();
    EXPECT_EQ(config.checkLevel, QStringLiteral("strict"));
    EXPECT_FALSE(config.user);
    EXPECT_FALSE(config.forcePreferredLanguages);
    json.erase("unknown");
    json.erase("user");
    EXPECT_EQ(nlohmann::json(config), json);

    json["user"] = {{"email", "a@example.org"}, {"token", "t"}};
    json["testGroups"] = {{"g", true}};
    const auto withUser = json.get<TextFieldConfig>();
    ASSERT_TRUE(withUser.user);
    EXPECT_EQ(withUser.user->email, QStringLiteral("a@example.org"));
    EXPECT_EQ(nlohmann::json(withUser), json);

    json["user"].erase("token");
    expectDecodingFailure(json, [](const auto &j) { j.template get<TextFieldConfig>(); }, Kind::KeyNotFound,
                          {"user", "token"});
    json["user"]["token"] = "t";
    json["debug"] = "yes";
    expectDecodingFailure(json, [](const auto &j) { j.template get<TextFieldConfig>(); }, Kind::TypeMismatch,
                          {"debug"});
    EXPECT_EQ(TextFieldConfig::codingKey(u"writingGoalId"), TextFieldConfig::CodingKey::writingGoalId);
    EXPECT_EQ(TextFieldConfig::codingKey(u"WritingGoalId"), std::nullopt);
}

TEST(OVCoreConfig, AdapterConfigWritesSixteenKeysWithTextValues) {
    const AdapterConfig config(QUrl(QStringLiteral("https://api.example.org/v2/")), QStringLiteral("token"), true,
                               QStringLiteral("en-US"), PlatformType::desktop);
    const nlohmann::json json = config;
    EXPECT_EQ(json.size(), 16u);
    EXPECT_EQ(json["TAVRIN_API_URL"], "https://api.example.org/v2/");
    EXPECT_EQ(json["PLATFORM_TYPE"], "desktop-active");
    EXPECT_EQ(json["GC_BATCH"], "10");
    EXPECT_EQ(json["SS_BATCH"], "8");
    EXPECT_EQ(json["GC_RESPONSE_POST_PROCESS"], "true");
    EXPECT_EQ(json["PLATFORM_VERSION"], "1.0.0");
    EXPECT_EQ(json["RECOMMENDATION_SENTENCES_PER_BATCH"], 5);
    EXPECT_TRUE(json["RECOMMENDATION_SENTENCES_PER_BATCH"].is_number_integer());
    EXPECT_EQ(json["RECOMMENDATION_PRIORITIES"],
              nlohmann::json::parse(R"(["fragment", "clarity", "passive", "cliche", "fluencyEdits", "wordy",
                                       "formal", "complex", "nominalizedVerb", "blandWords", "repetitiveWords",
                                       "academic"])"));
    // The bullet is one character, eight bytes in all.
    EXPECT_EQ(json["VALID_START_SENTENCE_REGEX"].get<std::string>(), "^[^\xE2\x80\xA2]$");
    EXPECT_TRUE(TNNetworking::encodeJSON(json).contains("\"^[^\xE2\x80\xA2]$\""));
    EXPECT_EQ(AdapterConfig::stringValue(AdapterConfig::CodingKey::cgResponsePostProcess),
              QStringLiteral("GC_RESPONSE_POST_PROCESS"));
    EXPECT_EQ(AdapterConfig::codingKey(u"GC_BATCH"), AdapterConfig::CodingKey::gcBatch);
    EXPECT_EQ(AdapterConfig::codingKey(u"gcBatch"), std::nullopt);
}

TEST(OVCoreConfig, AdapterConfigDecodesTheFirstNineKeysOnly) {
    const AdapterConfig config(QUrl(QStringLiteral("https://api.example.org/v2/")), QStringLiteral("token"), false,
                               QStringLiteral("de-DE"), PlatformType::macOS);
    nlohmann::json json = config;
    json["RECOMMENDATION_ENABLED"] = false;
    json["RECOMMENDATION_PRIORITIES"] = nlohmann::json::array();
    json["PLATFORM_VERSION"] = "2.0";
    auto decoded = json.get<AdapterConfig>();
    EXPECT_TRUE(decoded.recommendationEnabled);
    EXPECT_EQ(decoded.recommendationPriorities.size(), 12);
    EXPECT_EQ(decoded.platformVersion, QStringLiteral("2.0"));
    EXPECT_EQ(decoded.platformType, PlatformType::macOS);

    for (const char *key : {"VALID_START_SENTENCE_REGEX", "VALID_END_SENTENCE_REGEX", "RECOMMENDATION_ENABLED",
                            "RECOMMENDATION_PRIORITIES", "RECOMMENDATION_SENTENCES_PER_BATCH",
                            "RECOMMENDATION_PRE_VALIDATE_CHECK", "RECOMMENDATION_SUPPORTED_LANGUAGE"})
        json.erase(key);
    EXPECT_NO_THROW(json.get<AdapterConfig>());

    const auto decode = [](const nlohmann::json &j) { j.get<AdapterConfig>(); };
    for (const char *key : {"PLATFORM_VERSION", "GC_BATCH", "SS_BATCH", "GC_RESPONSE_POST_PROCESS"}) {
        nlohmann::json without = json;
        without.erase(key);
        expectDecodingFailure(without, decode, Kind::KeyNotFound, {key});
    }
    nlohmann::json numberBatch = json;
    numberBatch["GC_BATCH"] = 10;
    expectDecodingFailure(numberBatch, decode, Kind::TypeMismatch, {"GC_BATCH"});
    nlohmann::json caseName = json;
    caseName["PLATFORM_TYPE"] = "desktop";
    expectDecodingFailure(caseName, decode, Kind::DataCorrupted, {"PLATFORM_TYPE"});
    nlohmann::json badURL = json;
    badURL["TAVRIN_API_URL"] = "http://exa mple.org:port/";
    expectDecodingFailure(badURL, decode, Kind::DataCorrupted, {"TAVRIN_API_URL"});
}

TEST(OVCoreConfig, TransportRecordsLeaveAbsentPartsOut) {
    const WebSocketConfig webSocket{QUrl(QStringLiteral("wss://socket.example.org/ws")), std::nullopt,
                                    RecoveryConfig{std::nullopt, std::nullopt, std::nullopt, 30000, 60000, 3}};
    const TransportDeviceMeta device(PlatformType::desktop, QStringLiteral("Linux"), std::nullopt, std::nullopt,
                                     QStringLiteral("en-US"), {}, QStringLiteral("1.0.0"));
    const AdapterConfig adapter(QUrl(QStringLiteral("https://api.example.org/v2/")), QStringLiteral("token"), false,
                                QStringLiteral("en-US"), PlatformType::desktop);
    const nlohmann::json json =
        TransportConfig::composed(webSocket, device, TransportUserMeta{QStringLiteral("anon"), std::nullopt}, adapter);

    EXPECT_EQ(json["connectionConfig"], nlohmann::json::parse(R"({"socketUrl": "wss://socket.example.org/ws"})"));
    EXPECT_EQ(json["recoveryConfig"], nlohmann::json::parse(
                                          R"({"observableTimeout": 30000, "observableIdleTimeout": 60000,
                                              "maxRetryEditorNotFound": 3})"));
    EXPECT_EQ(json["deviceMeta"], nlohmann::json::parse(R"({"type": "Desktop", "platformType": "desktop-active",
        "operatingSystem": "Linux", "deviceLanguage": "en-US", "networkMeta": {}, "platformVersion": "1.0.0"})"));
    EXPECT_EQ(json["userMeta"], nlohmann::json::parse(R"({"anonymousUserID": "anon"})"));
    EXPECT_EQ(json["adapterConfig"], nlohmann::json(adapter));
    EXPECT_EQ(nlohmann::json(json.get<TransportConfig>()), json);

    EXPECT_EQ(TransportDeviceMeta(PlatformType::ios, {}, {}, {}, {}, {}, {}).type, QStringLiteral("App"));
    EXPECT_EQ(TransportDeviceMeta(PlatformType::macOS, {}, {}, {}, {}, {}, {}).type, QStringLiteral("Desktop"));

    WebSocketConfig withFallback = webSocket;
    withFallback.fallbackURL = QUrl(QStringLiteral("https://fallback.example.org/"));
    EXPECT_EQ(TransportConfig::composed(withFallback, device, {}, adapter).connectionConfig.fallbackUrl,
              QStringLiteral("https://fallback.example.org/"));
}

TEST(OVCoreConfig, TransportDecodingIsExactAboutKeysAndTypes) {
    expectDecodingFailure(nlohmann::json::parse(R"({"socketURL": "wss://x.example.org"})"),
                          [](const auto &j) { j.template get<ConnectionConfig>(); }, Kind::KeyNotFound, {"socketUrl"});
    const auto recovery =
        nlohmann::json::parse(R"({"observableTimeout": 1, "observableIdleTimeout": 2, "maxRetryEditorNotFound": 3,
                                  "socket": null})");
    EXPECT_FALSE(recovery.get<RecoveryConfig>().socket);
    nlohmann::json withoutRetry = recovery;
    withoutRetry.erase("maxRetryEditorNotFound");
    expectDecodingFailure(withoutRetry, [](const auto &j) { j.template get<RecoveryConfig>(); }, Kind::KeyNotFound,
                          {"maxRetryEditorNotFound"});
    nlohmann::json lowerCaseB = recovery;
    lowerCaseB["message"] = nlohmann::json::parse(R"({"retryDelay": 1, "ackTimeout": 1, "queueTimeout": 1,
        "maxRetries": 1, "cacheTtl": 1, "wsBatchSize": 1, "fallbackBatchSize": 1})");
    expectDecodingFailure(lowerCaseB, [](const auto &j) { j.template get<RecoveryConfig>(); }, Kind::KeyNotFound,
                          {"message", "fallBackBatchSize"});
    expectDecodingFailure(nlohmann::json::parse(R"({"socketURL": "not a url at all:::", "recoveryConfig": {}})"),
                          [](const auto &j) { j.template get<WebSocketConfig>(); }, Kind::DataCorrupted, {"socketURL"});
}

}  // namespace
