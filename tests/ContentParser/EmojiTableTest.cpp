// The merged emoji shortcode table.
#include "ContentParser/EmojiShortcodeTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

using namespace ContentParser;

namespace {

using testing::Optional;

TEST(EmojiTable, ShortcodesResolveInEveryLanguage) {
    const struct {
        const char *shortcode;
        QString emoji;
    } cases[] = {
        {":grinning_face:", QStringLiteral("\U0001F600")},
        {":waving_hand::skin-tone-2:", QStringLiteral("\U0001F44B\U0001F3FB")},
        {":mano_saludando::tono-de-piel-2:", QStringLiteral("\U0001F44B\U0001F3FB")},
        {":airplane:", QStringLiteral("\u2708\uFE0F")},
        {":gamba:", QStringLiteral("\U0001F9B5")},  // Spanish shrimp, Italian leg: the later table wins
        {":pie:", QStringLiteral("\U0001F967")},    // Spanish foot, English pie
        {":thumbs_up:", QStringLiteral("\U0001F44D")},
        {":daumen_rauf:", QStringLiteral("\U0001F44D")},
        {":rocket_1:", QStringLiteral("\U0001F680")},
    };
    for (const auto &c : cases)
        EXPECT_THAT(emojiForShortcode(QString::fromUtf8(c.shortcode)), Optional(c.emoji)) << c.shortcode;
}

TEST(EmojiTable, IncompleteShortcodesResolveToNothing) {
    for (const char *shortcode : {"grinning_face", ":grinning_face", ":mano_saludando::skin-tone-2:", ""})
        EXPECT_EQ(emojiForShortcode(QString::fromUtf8(shortcode)), std::nullopt) << shortcode;
}

TEST(EmojiTable, IsBuiltOnceForAllThreads) {
    const QHash<QString, QString> *seen[4] = {};
    std::vector<std::thread> threads;
    for (auto &slot : seen)
        threads.emplace_back([&slot] { slot = &emojiShortcodeTable(); });
    for (std::thread &thread : threads)
        thread.join();
    for (const auto *table : seen)
        EXPECT_EQ(table, seen[0]);
    EXPECT_GT(seen[0]->size(), 20'000);
}

}  // namespace
