#include "TNExperimentation/impl/DecimalInteger.h"
#include "TNExperimentation/impl/SessionID.h"
#include "TNExperimentation/impl/VersionComparison.h"

#include <gtest/gtest.h>

using namespace TNExperimentation;

namespace {

struct SessionCase {
    const char16_t *setCookie;
    std::optional<qint64> id;
};

TEST(ExperimentationParsing, SessionIDComesFromTheFirstUsableAbIDV2Cookie) {
    const SessionCase cases[] = {
        {u"abIDV2=42", 42},
        {u"a=1; Path=/, abIDV2=42; Path=/", 42},
        {u"abIDV2=-7; Path=/", -7},
        {u"abIDV2=+8", 8},
        {u"\t abIDV2 \u00a0=\u2003 9 ; Path=/", 9},
        {u"abIDV2=9223372036854775807", INT64_MAX},
        {u"abIDV2=-9223372036854775808", INT64_MIN},
        {u"abIDV2=, abIDV2=12a, abIDV2=5", 5},
        {u"abIDV2=1, abIDV2=2", 1},
        {u",,abIDV2=3", 3},
        {u"abIDV2=", std::nullopt},
        {u"abIDV2=12a", std::nullopt},
        {u"abIDV2=9223372036854775808", std::nullopt},
        {u"abIDV2=-9223372036854775809", std::nullopt},
        {u"abIDV2=-", std::nullopt},
        {u"abIDV2=\uff14\uff12", std::nullopt},  // full-width digits
        {u"abidv2=42", std::nullopt},
        {u"abIDV2==42", std::nullopt},
        {u"\nabIDV2=42", std::nullopt},  // a line break is not a blank here
        {u"abIDV2=4 2", std::nullopt},
        {u"", std::nullopt},
    };
    for (const SessionCase &testCase : cases) {
        const QString setCookie = QString::fromUtf16(testCase.setCookie);
        EXPECT_EQ(parseSessionID(setCookie), testCase.id) << setCookie.toStdString();
    }
}

TEST(ExperimentationParsing, VersionsCompareByTheirNumericPieces) {
    using std::strong_ordering;
    const struct {
        const char *left;
        const char *right;
        strong_ordering order;
    } cases[] = {
        {"1.10", "1.9", strong_ordering::greater},    {"1.9", "1.10", strong_ordering::less},
        {"2", "2.0.0", strong_ordering::equal},       {"1.2.beta", "1.2", strong_ordering::equal},
        {"1..2", "1.2", strong_ordering::equal},      {"1.2.1", "1.2", strong_ordering::greater},
        {"-1", "0", strong_ordering::less},           {"", "0.0", strong_ordering::equal},
        {"3.0", "2.99.99", strong_ordering::greater},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(compareVersions(QString::fromLatin1(testCase.left), QString::fromLatin1(testCase.right)),
                  testCase.order)
            << testCase.left << " vs " << testCase.right;
}

TEST(ExperimentationParsing, DecimalIntegersAreASignAndAsciiDigits) {
    EXPECT_EQ(parseDecimalInteger(u"0"), 0);
    EXPECT_EQ(parseDecimalInteger(u"-0"), 0);
    EXPECT_EQ(parseDecimalInteger(u"007"), 7);
    EXPECT_EQ(parseDecimalInteger(u"+"), std::nullopt);
    EXPECT_EQ(parseDecimalInteger(u" 1"), std::nullopt);
    EXPECT_EQ(parseDecimalInteger(u"1.0"), std::nullopt);
    EXPECT_EQ(parseDecimalInteger(u"+-1"), std::nullopt);
}

}  // namespace
