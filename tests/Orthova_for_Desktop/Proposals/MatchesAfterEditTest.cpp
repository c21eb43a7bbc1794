#include "Orthova_for_Desktop/Proposals/MatchesAfterEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Orthova;

namespace {

OVCore::TextError matchAt(const char *id, std::int64_t start, std::int64_t length) {
    OVCore::TextError match;
    match.id = QString::fromLatin1(id);
    match.start = start;
    match.length = length;
    match.end = start + length;
    return match;
}

}  // namespace

TEST(MatchesAfterEditTest, MatchesTheEditTouchedGoAndLaterOnesMoveByItsLengthChange) {
    // "Ths is a tset. An eror." with matches on "Ths", "tset" and "eror".
    const QList<OVCore::TextError> matches = {matchAt("ths", 0, 3), matchAt("tset", 9, 4), matchAt("eror", 18, 4)};
    struct Case {
        const char *what;
        Platform::TextRange replaced;
        std::int64_t inserted;
        std::vector<std::pair<std::string, std::int64_t>> kept;
    };
    const std::vector<Case> cases = {
        {"two letters typed between the first and the second", {5, 0}, 2, {{"ths", 0}, {"tset", 11}, {"eror", 20}}},
        {"the second word fixed", {10, 2}, 2, {{"ths", 0}, {"eror", 18}}},
        {"a letter typed right after the second word", {13, 0}, 1, {{"ths", 0}, {"eror", 19}}},
        {"the space before the second word deleted", {8, 1}, 0, {{"ths", 0}, {"eror", 17}}},
        {"the text between the first and the last replaced", {4, 12}, 1, {{"ths", 0}, {"eror", 7}}},
        {"everything selected and typed over", {0, 23}, 1, {}},
    };
    for (const Case &edit : cases) {
        std::vector<std::pair<std::string, std::int64_t>> kept;
        for (const OVCore::TextError &match : matchesAfterEdit(matches, edit.replaced, edit.inserted)) {
            EXPECT_EQ(match.end, match.start + match.length) << edit.what;
            kept.emplace_back(match.id.toStdString(), match.start);
        }
        EXPECT_EQ(kept, edit.kept) << edit.what;
    }
}
