#include "Platform/Configuration/TestingEnvironment.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

struct EnvironmentCase {
    const char *name;
    std::optional<QString> variable;
    std::optional<bool> expected;
};

void PrintTo(const EnvironmentCase &environmentCase, std::ostream *out) { *out << environmentCase.name; }

class ParseTestingEnvironment : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(ParseTestingEnvironment, ReadsOnlyTheTwoWords) {
    EXPECT_EQ(parseTestingEnvironment(GetParam().variable), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTestingEnvironment,
    testing::Values(EnvironmentCase{"missing", std::nullopt, false}, EnvironmentCase{"trueWord", "true", true},
                    EnvironmentCase{"falseWord", "false", false}, EnvironmentCase{"digitOne", "1", std::nullopt},
                    EnvironmentCase{"capitals", "TRUE", std::nullopt}, EnvironmentCase{"empty", "", std::nullopt},
                    EnvironmentCase{"padded", " true", std::nullopt}),
    [](const testing::TestParamInfo<EnvironmentCase> &info) { return info.param.name; });

TEST(TestingEnvironment, IsReadOnceFromTheProcessEnvironment) {
    qputenv("isTesting", "true");
    EXPECT_EQ(isTestingEnvironment(), true);
    qputenv("isTesting", "false");
    EXPECT_EQ(isTestingEnvironment(), true);
}

}  // namespace
