// The chat composer parser: lines, lists, code and quotes, emoji shortcodes and skin tones,
// bad trees.
#include "ContentParser/AXContentParserSlack/AXContentParserSlack.h"
#include "ParserTestDesktop.h"

#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace ContentParser;
using namespace Platform;

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SlackParser : public ParserTest {
protected:
    ParsedTree parse(const AXUIElement &element) {
        return parser.parse(element, QStringLiteral("com.tinyspeck.slackmacgap"));
    }
    AXUIElement composer() {
        const AXUIElement area = add(newWindow(), QStringLiteral("AXTextArea"));
        desktop->setAttribute(area, QStringLiteral("AXDOMClassList"), QStringList{QStringLiteral("ql-editor")});
        return area;
    }
    AXUIElement line(const AXUIElement &parent, const QStringList &texts) {
        const AXUIElement group = add(parent, QStringLiteral("AXGroup"));
        for (const QString &text : texts)
            add(group, QStringLiteral("AXStaticText"), text);
        return group;
    }
    AXUIElement emoji(const AXUIElement &parent, const QString &description) {
        const AXUIElement image = add(parent, QStringLiteral("AXImage"));
        desktop->setAttribute(image, QStringLiteral("AXDOMClassList"), QStringList{QStringLiteral("emoji")});
        desktop->setAttribute(image, QStringLiteral("AXDescription"), description);
        return image;
    }
    AXContentParserSlack parser{defaultTextPartSeparators()};
};

TEST_F(SlackParser, TwoParagraphsAreTwoBlocksLaidEndToEnd) {
    const AXUIElement area = composer();
    line(area, {QStringLiteral("Hi")});
    line(area, {QStringLiteral("there")});
    const ParsedTree tree = parse(area);
    EXPECT_EQ(tree.text(), QStringLiteral("Hi\n\nthere\n\n"));
    EXPECT_THAT(summary(tree.main()), ElementsAre("AXStaticText block e:{0, 2} p:{0, 4} [Hi\n\n]",
                                                  "AXStaticText block e:{2, 5} p:{4, 7} [there\n\n]"));
}

TEST_F(SlackParser, TheComposerFixtureReadsLineByLine) {
    load(QStringLiteral("slack-composer"));
    const ParsedTree tree = parse(named(QStringLiteral("composer")));
    const QString thumbs = QStringLiteral(":thumbs_up:_medium-light_skin_tone::skin-tone-3:");
    EXPECT_THAT(
        summary(tree.main()),
        ElementsAre("AXStaticText inline e:{0, 3} p:{0, 3} [Hi ]", "AXImage inline e:{3, 0} p:{3, 2} [\U0001F600]",
                    "AXStaticText inline e:{3, 6} p:{5, 6} [ read ]",
                    "AXStaticText block e:{9, 9} p:{11, 11} [the notes\n\n]",
                    "AXGroup block e:{18, 1} p:{22, 3} [\n\n\n]", "AXGroup inline e:{19, 1} p:{25, 0} []",
                    "AXStaticText inline e:{20, 11} p:{25, 11} [Looks good ]",
                    ("AXImage block e:{31, 0} p:{36, 50} [" + thumbs + "\n\n]").toStdString(),
                    "AXGroup inline e:{31, 1} p:{86, 0} []", "AXStaticText block e:{32, 9} p:{86, 2} [\n\n]",
                    "AXStaticText block e:{41, 12} p:{88, 2} [\n\n]", "AXStaticText inline e:{53, 3} p:{90, 3} [Bye]",
                    "AXImage block e:{56, 4} p:{93, 6} [logo\n\n]"));
    EXPECT_EQ(tree.main()[5].elementText(), QStringLiteral("•"));
    EXPECT_EQ(tree.main()[5].element(), named(QStringLiteral("marker")));
    EXPECT_EQ(tree.main()[4].element(), named(QStringLiteral("emptyLine")));
    EXPECT_EQ(tree.text().indexOf(QStringLiteral("never read")), -1) << "a marker-only item ends the list";
    EXPECT_THAT(linesOf(QStringLiteral("AXContentParserSlack")).filter(QStringLiteral("unexpected")),
                ElementsAre("parseTree(of:appIdentifier:existingTextParts:) > unexpected element AXStaticText"));
}

TEST_F(SlackParser, AnEmojiPartIsAnEditOfAnEmptyElementText) {
    load(QStringLiteral("slack-composer"));
    const ParsedTree tree = parse(named(QStringLiteral("composer")));
    const TextPart &grinning = tree.main()[1];
    EXPECT_EQ(grinning.element(), named(QStringLiteral("grinning")));
    EXPECT_TRUE(grinning.elementText().isEmpty());
    ASSERT_EQ(grinning.editLog().size(), 1);
    EXPECT_EQ(grinning.editLog().first(), TextPart::Edit(TextRange{0, 0}, 2));
    EXPECT_EQ(grinning.elementRange(TextRange{3, 2}), (TextRange{3, 0}));
}

TEST_F(SlackParser, TheComposerFixturePrintsItsExpectedDescription) {
    load(QStringLiteral("slack-composer"));
    QFile expected(QStringLiteral(ORTHOVA_TEST_FIXTURES "/ax/slack-composer.expected.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(parse(named(QStringLiteral("composer"))).description().toStdString(),
              QString::fromUtf8(expected.readAll()).toStdString());
}

TEST_F(SlackParser, CodeAndQuoteLinesKeepTheirTextOutOfTheCheck) {
    const AXUIElement area = composer();
    const AXUIElement code = add(area, QStringLiteral("AXGroup"));
    desktop->setAttribute(code, QStringLiteral("AXDOMClassList"), QStringList{QStringLiteral("ql-code-block")});
    add(code, QStringLiteral("AXStaticText"), QStringLiteral("a()"));
    const AXUIElement link = add(code, QStringLiteral("AXLink"));
    add(link, QStringLiteral("AXStaticText"), QStringLiteral("url"));
    emoji(code, QStringLiteral("rocket"));
    add(add(code, QStringLiteral("AXGroup")), QStringLiteral("AXStaticText"), QStringLiteral("nested"));
    add(code, QStringLiteral("AXGroup"));
    add(code, QStringLiteral("AXStaticText"), QStringLiteral("after the empty group"));
    const AXUIElement quote = line(area, {QStringLiteral("quoted")});
    desktop->setAttribute(quote, QStringLiteral("AXBlockQuoteLevel"), 2);
    EXPECT_THAT(
        summary(parse(area).main()),
        ElementsAre("AXStaticText block e:{0, 3} p:{0, 2} [\n\n]", "AXStaticText block e:{3, 3} p:{2, 2} [\n\n]",
                    "AXImage inline e:{6, 0} p:{4, 0} []", "AXStaticText block e:{6, 6} p:{4, 2} [\n\n]",
                    "AXStaticText block e:{12, 6} p:{6, 2} [\n\n]"))
        << "a group without static text stops its line; the emoji keeps only its separator";
}

TEST_F(SlackParser, NestedGroupsAndLinksAreInlineAndInlineCodeIsChecked) {
    const AXUIElement area = composer();
    const AXUIElement paragraph = line(area, {QStringLiteral("Hello ")});
    const AXUIElement inlineCode = add(paragraph, QStringLiteral("AXGroup"));
    desktop->setAttribute(inlineCode, QStringLiteral("AXSubrole"), QStringLiteral("AXCodeStyleGroup"));
    add(inlineCode, QStringLiteral("AXStaticText"), QStringLiteral("npm"));
    const AXUIElement link = add(paragraph, QStringLiteral("AXLink"));
    add(add(link, QStringLiteral("AXGroup")), QStringLiteral("AXStaticText"), QStringLiteral("world"));
    add(paragraph, QStringLiteral("AXButton"), QStringLiteral("skipped"));
    EXPECT_THAT(summary(parse(area).main()), ElementsAre("AXStaticText inline e:{0, 6} p:{0, 6} [Hello ]",
                                                         "AXStaticText inline e:{6, 3} p:{6, 3} [npm]",
                                                         "AXStaticText block e:{9, 5} p:{9, 7} [world\n\n]"));
}

TEST_F(SlackParser, EmptyLinesAndAnEmptyComposer) {
    const AXUIElement area = composer();
    EXPECT_TRUE(parse(area).isEmpty());
    add(area, QStringLiteral("AXGroup"));
    add(add(area, QStringLiteral("AXGroup")), QStringLiteral("AXGroup"));
    EXPECT_THAT(summary(parse(area).main()),
                ElementsAre("AXGroup block e:{0, 1} p:{0, 3} [\n\n\n]", "AXGroup block e:{1, 1} p:{3, 3} [\n\n\n]"));
}

TEST_F(SlackParser, EmojiDescriptionsBecomeShortcodes) {
    const struct {
        const char16_t *description;
        std::optional<QString> shortcode;
    } cases[] = {
        {u"Emoji Grinning Face", QStringLiteral(":grinning_face:")},
        {u"  thumbs up: medium-light skin tone\n", QStringLiteral(":thumbs_up:_medium-light_skin_tone::skin-tone-3:")},
        {u"people holding hands: medium skin tone, dark skin tone",
         QStringLiteral(":people_holding_hands:_medium_skin_tone,_dark_skin_tone::skin-tone-4-6:")},
        {u"émoji pouce levé avec couleur de peau claire", QStringLiteral(u":pouce_levé::couleur-de-peau-2:")},
        {u"pulgar hacia arriba con tono de piel claro - emoji",
         QStringLiteral(":pulgar_hacia_arriba_con_tono_de_piel_claro::tono-de-piel-2:")},
        {u"a.b* (c)", QStringLiteral(":a.b*_(c):")},
        {u"   ", std::nullopt},
        {u"emoji ", std::nullopt},
    };
    const AXUIElement window = newWindow();
    for (const auto &c : cases) {
        const QString description = QString::fromUtf16(c.description);
        EXPECT_EQ(parser.emojiShortcode(emoji(window, description)), c.shortcode) << description.toStdString();
    }
    const AXUIElement plain = add(window, QStringLiteral("AXImage"));
    desktop->setAttribute(plain, QStringLiteral("AXDescription"), QStringLiteral("grinning face"));
    EXPECT_EQ(parser.emojiShortcode(plain), std::nullopt) << "not an emoji image";
    const AXUIElement silent = add(window, QStringLiteral("AXImage"));
    desktop->setAttribute(silent, QStringLiteral("AXDOMClassList"), QStringList{QStringLiteral("emoji")});
    EXPECT_EQ(parser.emojiShortcode(silent), std::nullopt) << "no description";
}

TEST_F(SlackParser, SkinTonesPreferLongerNamesAndCombineInTextOrder) {
    const struct {
        const char16_t *description;
        std::optional<QString> shortcode;
    } cases[] = {
        {u"waving hand: light skin tone", QStringLiteral(":skin-tone-2:")},
        {u"waving hand: medium-light skin tone", QStringLiteral(":skin-tone-3:")},
        {u"waving hand: medium-dark skin tone", QStringLiteral(":skin-tone-5:")},
        {u"medium skin tone, dark skin tone", QStringLiteral(":skin-tone-4-6:")},
        {u"dark skin tone, medium skin tone", QStringLiteral(":skin-tone-6-4:")},
        {u"light skin, peau sombre", QStringLiteral(":skin-tone-2-6:")},
        {u"winkende hand: mittelheller hautton", QStringLiteral(":hautton-3:")},
        {u"pulgar: tono de piel medio-oscuro", QStringLiteral(":tono-de-piel-5:")},
        {u"mão: pele médio a escuro", QStringLiteral(":tom-de-pele-5:")},
        {u"waving hand", std::nullopt},
        {u"light.skin", std::nullopt},
    };
    for (const auto &c : cases) {
        const QString description = QString::fromUtf16(c.description);
        EXPECT_EQ(parser.skinToneShortcode(description), c.shortcode) << description.toStdString();
    }
}

TEST_F(SlackParser, KnownShortcodesBecomeTheirEmoji) {
    const AXUIElement area = composer();
    const AXUIElement paragraph = line(area, {});
    emoji(paragraph, QStringLiteral("Emoji Grinning Face"));
    emoji(paragraph, QStringLiteral("Rocket"));
    emoji(paragraph, QStringLiteral("no such thing"));
    EXPECT_EQ(parse(area).text(), QStringLiteral("\U0001F600\U0001F680:no_such_thing:\n\n"));
}

TEST_F(SlackParser, AnUnsupportedRootGivesAnEmptyTree) {
    const AXUIElement group = add(newWindow(), QStringLiteral("AXGroup"));
    line(group, {QStringLiteral("text")});
    EXPECT_TRUE(parse(group).isEmpty());
    EXPECT_THAT(linesOf(QStringLiteral("AXContentParserSlack")),
                ElementsAre("parseTree(of:appIdentifier:existingTextParts:) > unsupported element AXGroup"));
}

TEST_F(SlackParser, ACyclicComposerKeepsThePartsFound) {
    const AXUIElement area = composer();
    const AXUIElement paragraph = line(area, {QStringLiteral("a")});
    const AXUIElement inner = add(paragraph, QStringLiteral("AXGroup"));
    add(inner, QStringLiteral("AXStaticText"), QStringLiteral("b"));
    desktop->appendChild(inner, paragraph);
    desktop->appendChild(inner, inner);
    line(area, {QStringLiteral("c")});
    EXPECT_EQ(parse(area).text(), QStringLiteral("ab\n\nc\n\n"));
    const QStringList errors = log.lines().filter(QStringLiteral("❌"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_THAT(errors.first().toStdString(), HasSubstr("already on the path"));
}

TEST_F(SlackParser, AVeryDeepComposerStopsAtTheDepthCap) {
    const AXUIElement area = composer();
    AXUIElement current = line(area, {QStringLiteral("top")});
    for (int level = 0; level < 10'000; ++level)
        current = add(current, QStringLiteral("AXGroup"));
    add(current, QStringLiteral("AXStaticText"), QStringLiteral("bottom"));
    line(area, {QStringLiteral("next")});
    EXPECT_EQ(parse(area).text(), QStringLiteral("top\n\nnext\n\n"));
    EXPECT_EQ(log.lines().filter(QStringLiteral("depth cap")).size(), 1);
}

}  // namespace
