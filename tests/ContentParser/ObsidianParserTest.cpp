// The Markdown note editor parser: the line rules with their decorations and skips, tables,
// and bad roots.
#include "ContentParser/AXContentParserObsidian.h"
#include "ParserTestDesktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace ContentParser;
using namespace Platform;

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

const QString zeroWidthSpace = QStringLiteral(u"\u200B");

class ObsidianParser : public ParserTest {
protected:
    ParsedTree parse(const AXUIElement &element) { return parser.parse(element, QStringLiteral("md.obsidian")); }
    AXUIElement group(const AXUIElement &parent, const QStringList &texts = {}) {
        const AXUIElement made = add(parent, QStringLiteral("AXGroup"));
        for (const QString &text : texts)
            add(made, QStringLiteral("AXStaticText"), text);
        return made;
    }
    AXUIElement text(const AXUIElement &parent, const QString &value) {
        return add(parent, QStringLiteral("AXStaticText"), value);
    }
    void bulletDecoration(const AXUIElement &line, const QString &bullet = QStringLiteral("-")) {
        group(line, {zeroWidthSpace});
        text(line, bullet);
        group(line, {zeroWidthSpace});
    }
    AXContentParserObsidian parser{defaultTextPartSeparators()};
};

TEST_F(ObsidianParser, LinesFollowTheirRules) {
    const struct {
        const char *name;
        std::function<void(const AXUIElement &editor)> build;
        std::vector<std::string> parts;
    } cases[] = {
        {"empty line",
         [this](const AXUIElement &editor) { group(editor); },
         {"AXGroup block e:{0, 1} p:{0, 3} [\n\n\n]"}},
        {"line holding one empty group",
         [this](const AXUIElement &editor) { group(group(editor)); },
         {"AXGroup block e:{0, 1} p:{0, 3} [\n\n\n]"}},
        {"three runs",
         [this](const AXUIElement &editor) {
             group(editor, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
         },
         {"AXStaticText inline e:{0, 1} p:{0, 1} [a]", "AXStaticText inline e:{1, 1} p:{1, 1} [b]",
          "AXStaticText block e:{2, 1} p:{2, 3} [c\n\n]"}},
        {"line ending with an image",
         [this](const AXUIElement &editor) {
             const AXUIElement line = group(editor, {QStringLiteral("a")});
             add(line, QStringLiteral("AXImage"));
         },
         {"AXStaticText inline e:{0, 1} p:{0, 1} [a]", "AXImage placeholder e:{1, 0} p:{1, 1} [\u2063]"}},
        {"link mid-line",
         [this](const AXUIElement &editor) {
             const AXUIElement line = group(editor, {QStringLiteral("See ")});
             const AXUIElement link = add(line, QStringLiteral("AXLink"));
             text(link, QStringLiteral("the "));
             text(group(link), QStringLiteral("docs"));
             text(line, QStringLiteral("."));
         },
         {"AXStaticText inline e:{0, 4} p:{0, 4} [See ]", "AXStaticText inline e:{4, 4} p:{4, 4} [the ]",
          "AXStaticText inlineBlock e:{8, 4} p:{8, 5} [docs\u2063]", "AXStaticText block e:{12, 1} p:{13, 3} [.\n\n]"}},
        {"link at the end",
         [this](const AXUIElement &editor) {
             const AXUIElement link = add(group(editor), QStringLiteral("AXLink"));
             text(link, QStringLiteral("the "));
             text(link, QStringLiteral("docs"));
             text(group(group(link)), QStringLiteral("too deep"));
         },
         {"AXStaticText inline e:{0, 4} p:{0, 4} [the ]", "AXStaticText block e:{4, 4} p:{4, 6} [docs\n\n]"}},
        {"bullet with text",
         [this](const AXUIElement &editor) {
             const AXUIElement line = group(editor);
             bulletDecoration(line);
             text(line, QStringLiteral("Item"));
         },
         {"AXStaticText placeholder e:{3, 0} p:{0, 1} [\u2063]", "AXStaticText block e:{3, 4} p:{1, 6} [Item\n\n]"}},
        {"bullet without text",
         [this](const AXUIElement &editor) { bulletDecoration(group(editor), QStringLiteral("*")); },
         {"AXStaticText placeholder e:{3, 0} p:{0, 1} [\u2063]", "AXGroup block e:{3, 1} p:{1, 3} [\n\n\n]"}},
        {"not a bullet: another character",
         [this](const AXUIElement &editor) {
             const AXUIElement line = group(editor);
             bulletDecoration(line, QStringLiteral("+"));
         },
         {"AXStaticText inline e:{0, 1} p:{0, 1} [\u200B]", "AXStaticText inline e:{1, 1} p:{1, 1} [+]",
          "AXStaticText block e:{2, 1} p:{2, 3} [\u200B\n\n]"}},
        {"horizontal rule",
         [this](const AXUIElement &editor) {
             const AXUIElement line = group(editor);
             group(line);
             add(line, QStringLiteral("AXSplitter"));
         },
         {"AXSplitter placeholder e:{1, 0} p:{0, 1} [\u2063]"}},
        {"heading marker",
         [this](const AXUIElement &editor) {
             const AXUIElement line = group(editor);
             add(group(line, {zeroWidthSpace}), QStringLiteral("AXImage"));
             text(line, QStringLiteral("Title"));
         },
         {"AXStaticText inline e:{2, 1} p:{0, 0} []", "AXStaticText block e:{3, 5} p:{0, 7} [Title\n\n]"}},
        {"code block",
         [this](const AXUIElement &editor) {
             const AXUIElement line = group(editor, {QStringLiteral("x = 1"), QStringLiteral("y")});
             desktop->setAttribute(line, QStringLiteral("AXDOMClassList"),
                                   QStringList{QStringLiteral("cm-line"), QStringLiteral("ql-code-block")});
         },
         {"AXStaticText block e:{0, 5} p:{0, 2} [\n\n]", "AXStaticText block e:{5, 1} p:{2, 2} [\n\n]"}},
        {"quotation",
         [this](const AXUIElement &editor) {
             const AXUIElement line = group(editor, {QStringLiteral("quoted")});
             desktop->setAttribute(line, QStringLiteral("AXBlockQuoteLevel"), 1);
         },
         {"AXStaticText block e:{0, 6} p:{0, 2} [\n\n]"}},
        {"inline code",
         [this](const AXUIElement &editor) {
             const AXUIElement line = group(editor, {QStringLiteral("Run ")});
             const AXUIElement code = group(line, {QStringLiteral("npm")});
             desktop->setAttribute(code, QStringLiteral("AXSubrole"), QStringLiteral("AXCodeStyleGroup"));
             text(line, QStringLiteral(" now"));
         },
         {"AXStaticText inline e:{0, 4} p:{0, 4} [Run ]", "AXStaticText placeholder e:{4, 3} p:{4, 1} [\u2063]",
          "AXStaticText block e:{7, 4} p:{5, 6} [ now\n\n]"}},
        {"a group without static text ends its line",
         [this](const AXUIElement &editor) {
             const AXUIElement line = group(editor, {QStringLiteral("a")});
             group(line);
             text(line, QStringLiteral("lost"));
         },
         {"AXStaticText inline e:{0, 1} p:{0, 1} [a]"}},
        {"table cells",
         [this](const AXUIElement &editor) {
             const AXUIElement table = add(group(editor), QStringLiteral("AXTable"));
             const AXUIElement row = add(table, QStringLiteral("AXRow"));
             text(add(row, QStringLiteral("AXCell")), QStringLiteral("a1"));
             add(row, QStringLiteral("AXCell"));
             text(group(add(row, QStringLiteral("AXCell"))), QStringLiteral("a3"));
         },
         {"AXCell block e:{0, 2} p:{0, 4} [a1\n\n]", "AXCell block e:{2, 2} p:{4, 4} [a3\n\n]"}},
    };
    for (const auto &c : cases) {
        const AXUIElement editor = add(newWindow(), QStringLiteral("AXTextArea"));
        c.build(editor);
        EXPECT_THAT(summary(parse(editor).main()), ElementsAreArray(c.parts)) << c.name;
    }
}

TEST_F(ObsidianParser, TheNoteFixtureLaysItsLinesEndToEnd) {
    load(QStringLiteral("obsidian-note"));
    const ParsedTree tree = parse(named(QStringLiteral("editor")));
    EXPECT_THAT(
        summary(tree.main()),
        ElementsAre(
            "AXStaticText inline e:{2, 1} p:{0, 0} []", "AXStaticText block e:{3, 5} p:{0, 7} [Title\n\n]",
            "AXStaticText placeholder e:{11, 0} p:{7, 1} [\u2063]", "AXStaticText block e:{11, 4} p:{8, 6} [Item\n\n]",
            "AXSplitter placeholder e:{16, 0} p:{14, 1} [\u2063]", "AXStaticText block e:{16, 5} p:{15, 2} [\n\n]",
            "AXStaticText inline e:{21, 4} p:{17, 4} [Run ]", "AXStaticText placeholder e:{25, 3} p:{21, 1} [\u2063]",
            "AXStaticText block e:{28, 4} p:{22, 6} [ now\n\n]", "AXStaticText inline e:{32, 4} p:{28, 4} [See ]",
            "AXStaticText inline e:{36, 4} p:{32, 4} [the ]",
            "AXStaticText inlineBlock e:{40, 4} p:{36, 5} [docs\u2063]",
            "AXStaticText block e:{44, 1} p:{41, 3} [.\n\n]", "AXCell block e:{45, 2} p:{44, 4} [a1\n\n]",
            "AXCell block e:{47, 2} p:{48, 4} [b1\n\n]", "AXGroup block e:{49, 1} p:{52, 3} [\n\n\n]"));
    EXPECT_THAT(linesOf(QStringLiteral("AXContentParserObsidian")).filter(QStringLiteral("isHeadline")),
                ElementsAre("parseTextLine(elements:lineGroup:textParts:) > isHeadline: true",
                            "parseTextLine(elements:lineGroup:textParts:) > isHeadline: false"));
}

TEST_F(ObsidianParser, BadRootsAndChildrenAreLogged) {
    const AXUIElement window = newWindow();
    const AXUIElement notEditor = group(window, {QStringLiteral("text")});
    EXPECT_TRUE(parse(notEditor).isEmpty());
    const AXUIElement editor = add(window, QStringLiteral("AXTextArea"));
    text(editor, QStringLiteral("stray"));
    add(editor, QStringLiteral("AXButton"), QStringLiteral("silent"));
    EXPECT_TRUE(parse(editor).isEmpty());
    EXPECT_THAT(linesOf(QStringLiteral("AXContentParserObsidian")),
                ElementsAre("❌ parseTree(of:appIdentifier:existingTextParts:) > unsupported element AXGroup",
                            "parseTree(of:appIdentifier:existingTextParts:) > unexpected element AXStaticText"));
}

}  // namespace
