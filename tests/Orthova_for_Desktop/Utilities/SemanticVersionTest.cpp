#include "Orthova_for_Desktop/Utilities/SemanticVersion.h"
#include "Platform/Json/DecodingError.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <ostream>

using namespace Platform;
using namespace Orthova;

void PrintTo(const SemanticVersion &version, std::ostream *out) { *out << version.description().toStdString(); }

namespace {

struct ParseCase {
    QString text;
    std::optional<SemanticVersion> expected;  // nothing: the text must be rejected
};

void PrintTo(const ParseCase &parseCase, std::ostream *out) { *out << '"' << parseCase.text.toStdString() << '"'; }

class SemanticVersionParsing : public testing::TestWithParam<ParseCase> {};

TEST_P(SemanticVersionParsing, ReadsNumericPiecesOrRejectsText) {
    const ParseCase &parseCase = GetParam();
    if (parseCase.expected) {
        EXPECT_EQ(SemanticVersion(parseCase.text), *parseCase.expected);
        return;
    }
    try {
        (void)SemanticVersion(parseCase.text);
        FAIL() << "accepted";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind, DecodingError::Kind::DataCorrupted);
        EXPECT_TRUE(error.codingPath.isEmpty());
        EXPECT_EQ(error.debugDescription, QStringLiteral("Can't parse version string: ") + parseCase.text);
    }
}

constexpr qint64 int64Min = std::numeric_limits<qint64>::min();

INSTANTIATE_TEST_SUITE_P(
    Texts, SemanticVersionParsing,
    testing::Values(ParseCase{"1.2", SemanticVersion(1, 2, 0)}, ParseCase{"1.2.3", SemanticVersion(1, 2, 3)},
                    ParseCase{"1.2.3.4", SemanticVersion(1, 2, 3)},
                    // The suffix makes the last piece unreadable, so it is dropped with it.
                    ParseCase{"1.2.3-beta", SemanticVersion(1, 2, 0)}, ParseCase{"ver1.2", SemanticVersion(2, 0, 0)},
                    ParseCase{"+1.-2", SemanticVersion(1, -2, 0)}, ParseCase{"1..2", SemanticVersion(1, 2, 0)},
                    ParseCase{" 1.2.3", SemanticVersion(2, 3, 0)}, ParseCase{"3", SemanticVersion(3, 0, 0)},
                    ParseCase{"99999999999999999999.1", SemanticVersion(1, 0, 0)},
                    ParseCase{"-9223372036854775808", SemanticVersion(int64Min, 0, 0)},
                    ParseCase{"+-1.2", SemanticVersion(2, 0, 0)}, ParseCase{"1.-.+.4", SemanticVersion(1, 4, 0)},
                    ParseCase{QStringLiteral("1.\u0662.3"), SemanticVersion(1, 3, 0)},  // only ASCII digits count
                    ParseCase{"", std::nullopt}, ParseCase{"a.b", std::nullopt}, ParseCase{"...", std::nullopt},
                    ParseCase{"v", std::nullopt}));

TEST(SemanticVersion, OrdersFieldByFieldNumerically) {
    EXPECT_GT(SemanticVersion("1.10.0"), SemanticVersion("1.9.9"));
    EXPECT_LT(SemanticVersion("1.2.3"), SemanticVersion("1.3.0"));
    EXPECT_LT(SemanticVersion("1.3.9"), SemanticVersion("2.0.0"));
    EXPECT_LT(SemanticVersion("-1.5"), SemanticVersion("0.0.1"));
    EXPECT_EQ(SemanticVersion("2.0.0"), SemanticVersion("2.0"));
    EXPECT_LE(SemanticVersion("2.0.0"), SemanticVersion("2.0"));
    EXPECT_GE(SemanticVersion("2.0.0"), SemanticVersion("2"));
    EXPECT_NE(SemanticVersion("2.0.1"), SemanticVersion("2.0"));
}

TEST(SemanticVersion, DescribesAllThreeFields) {
    EXPECT_EQ(SemanticVersion("2.1").description(), "2.1.0");
    EXPECT_EQ(SemanticVersion("+1.-2").description(), "1.-2.0");
    EXPECT_EQ(SemanticVersion("10.20.30.40").description(), "10.20.30");
}

TEST(SemanticVersion, DecodesFromATextValue) {
    const auto document = nlohmann::json::parse(R"({"minimum": "2.0.1", "count": 3, "broken": "beta"})");
    EXPECT_EQ(document.at("minimum").get<SemanticVersion>(), SemanticVersion(2, 0, 1));

    try {
        (void)document.at("count").get<SemanticVersion>();
        FAIL() << "a number decoded as a version";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind, DecodingError::Kind::TypeMismatch);
    }
    try {
        (void)document.at("broken").get<SemanticVersion>();
        FAIL() << "a text without numbers decoded as a version";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind, DecodingError::Kind::DataCorrupted);
        EXPECT_THAT(error.what(), testing::HasSubstr("Can't parse version string: beta"));
    }
}

}  // namespace
