#include "TNExperimentation/ExperimentInfo.h"
#include "TNExperimentation/ExperimentsEndpoint.h"

#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "TNNetworking/JSONCoding.h"

#include <gtest/gtest.h>

using namespace TNExperimentation;
using Platform::DecodingError;

namespace {

ExperimentsEndpoint::Response decode(const char *json) {
    return TNNetworking::decodeJSON<ExperimentsEndpoint::Response>(QByteArray(json));
}

ExperimentInfo decodeEntry(const std::string &entry) {
    const auto response = decode(("{\"abExperimentsInfo\":{\"e\":" + entry + "}}").c_str());
    return response.abExperimentsInfo.at(QStringLiteral("e"));
}

TEST(ExperimentInfo, DecodesEveryMemberAndIgnoresOthers) {
    const auto response = decode(R"({"other": 1, "abExperimentsInfo": {
        "full": {"fallBack": "off", "variant": "on", "live": true, "meta": "{}", "extra": [1]},
        "nulls": {"fallBack": null, "variant": null, "live": null, "meta": null},
        "empty": {}}})");
    ASSERT_EQ(response.abExperimentsInfo.size(), 3u);
    EXPECT_EQ(response.abExperimentsInfo.at("full"), ExperimentInfo("off", "on", true, "{}"));
    EXPECT_EQ(response.abExperimentsInfo.at("nulls"), ExperimentInfo());
    EXPECT_EQ(response.abExperimentsInfo.at("empty"), ExperimentInfo());
    EXPECT_TRUE(decode(R"({"abExperimentsInfo": {}})").abExperimentsInfo.empty());
}

TEST(ExperimentInfo, AMemberOfAnotherKindFailsTheWholeResponse) {
    const struct {
        const char *json;
        QStringList codingPath;
    } cases[] = {
        {R"({"abExperimentsInfo": {"a": {}, "b": {"live": "true"}}})", {"abExperimentsInfo", "b", "live"}},
        {R"({"abExperimentsInfo": {"b": {"variant": 2}}})", {"abExperimentsInfo", "b", "variant"}},
        {R"({"abExperimentsInfo": {"b": {"fallBack": false}}})", {"abExperimentsInfo", "b", "fallBack"}},
        {R"({"abExperimentsInfo": {"b": "on"}})", {"abExperimentsInfo", "b"}},
        {R"({"abExperimentsInfo": []})", {"abExperimentsInfo"}},
        {R"({"abExperimentsInfo": null})", {"abExperimentsInfo"}},
        {R"({})", {}},
        {R"([])", {}},
    };
    for (const auto &testCase : cases) {
        try {
            decode(testCase.json);
            ADD_FAILURE() << testCase.json << " decoded";
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.codingPath, testCase.codingPath) << testCase.json;
        }
    }
}

TEST(ExperimentInfo, MetaIsATextOrAnObjectOfScalarMembers) {
    const ExperimentInfo object = decodeEntry(
        R"({"meta": {"minimum_version": "2.1", "weight": 3, "ratio": 0.5, "on": true, "list": [1], "child": {}, "none": null}})");
    EXPECT_EQ(nlohmann::json::parse(object.meta->toStdString()),
              nlohmann::json::parse(R"({"minimum_version": "2.1", "weight": 3, "ratio": 0.5, "on": true})"));
    EXPECT_EQ(object.minimumVersion, "2.1");

    const ExperimentInfo text = decodeEntry(R"({"meta": "{\"minimum_version\": \"1.10\"}"})");
    EXPECT_EQ(text.meta, R"({"minimum_version": "1.10"})");
    EXPECT_EQ(text.minimumVersion, "1.10");

    const ExperimentInfo notJSON = decodeEntry(R"({"meta": "plain words"})");
    EXPECT_EQ(notJSON.meta, "plain words");
    EXPECT_EQ(notJSON.minimumVersion, std::nullopt);

    EXPECT_EQ(decodeEntry(R"({"meta": {"minimum_version": 2}})").minimumVersion, std::nullopt);
    EXPECT_EQ(decodeEntry(R"({"meta": "[\"minimum_version\"]"})").minimumVersion, std::nullopt);
    for (const char *meta : {"[1, 2]", "4", "true", "null"}) {
        const ExperimentInfo info = decodeEntry(std::string(R"({"variant": "on", "meta": )") + meta + "}");
        EXPECT_EQ(info.meta, std::nullopt) << meta;
        EXPECT_EQ(info.variant, "on");
    }
}

TEST(ExperimentInfo, EncodesPresentMembersInOrderAndDecodesBackTheSame) {
    const ExperimentInfo full("off", "on", false, R"({"minimum_version":"3.0"})");
    EXPECT_EQ(nlohmann::ordered_json(full).dump(),
              R"({"fallBack":"off","variant":"on","live":false,"meta":"{\"minimum_version\":\"3.0\"}"})");
    EXPECT_EQ(nlohmann::ordered_json(ExperimentInfo(std::nullopt, "on", std::nullopt, std::nullopt)).dump(),
              R"({"variant":"on"})");

    const ExperimentInfo decoded = nlohmann::json::parse(nlohmann::ordered_json(full).dump()).get<ExperimentInfo>();
    EXPECT_EQ(decoded, full);
    EXPECT_EQ(decoded.minimumVersion, "3.0");

    const ExperimentsEndpoint::Response response{{{"e", full}}};
    EXPECT_EQ(decode(nlohmann::ordered_json(response).dump().c_str()).abExperimentsInfo, response.abExperimentsInfo);
}

TEST(ExperimentInfo, AssignedValueAndEligibility) {
    EXPECT_EQ(ExperimentInfo("off", "on", std::nullopt, std::nullopt).assignedValue(), "on");
    EXPECT_EQ(ExperimentInfo("off", std::nullopt, std::nullopt, std::nullopt).assignedValue(), "off");
    EXPECT_EQ(ExperimentInfo().assignedValue(), std::nullopt);

    const ExperimentInfo needs110(std::nullopt, "on", std::nullopt, R"({"minimum_version":"1.10"})");
    EXPECT_FALSE(needs110.isEligible("1.9"));
    EXPECT_TRUE(needs110.isEligible("1.10"));
    EXPECT_TRUE(needs110.isEligible(""));
    EXPECT_TRUE(ExperimentInfo(std::nullopt, "on", std::nullopt, R"({"minimum_version":""})").isEligible("1.0"));
}

}  // namespace
