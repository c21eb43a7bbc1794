#include "TextAccessDesktop.h"

#include "HostApplicationIds.h"
#include "Orthova_for_Desktop/TextAccess/ElectronTextReplacer.h"

#include <QClipboard>

using namespace Platform;
using namespace Orthova;
using ContentParser::TextPart;
using ContentParser::TextPartType;

namespace {

const QString discord = QStringLiteral("com.hnc.Discord");

class ElectronWriter : public TextAccessDesktop {
protected:
    ElectronWriter() : window(launch(QStringLiteral("org.example.Chat"))) {}

    // A proposal over the range of the element's text.
    CorrectionProposal proposal(const AXUIElement &element, TextRange range, bool atEndOfBlock = false) const {
        const QString text = textOf(element);
        CorrectionProposal made(QStringLiteral("m"));
        made.textPart = TextPart(element, text, std::nullopt, 0, 0, QStringLiteral("AXTextArea"), TextPartType::block,
                                 ContentParser::defaultTextPartSeparators());
        made.text = text.mid(range.location, range.length);
        made.absoluteElementLocation = range.location;
        made.totalElementLength = range.length;
        made.isAtEndOfBlock = atEndOfBlock;
        return made;
    }
    ReplacementResult replace(const CorrectionProposal &made, const QString &replacement, const AXUIElement &element,
                              const QString &app = discord) {
        ReplacementResult result;
        drive(writer.replace(made, replacement, element, app, true), &result);
        return result;
    }

    ElectronTextReplacer writer{keys, TextWriter::makeKeyEventWriter(keys)};
    const AXUIElement window;
};

TEST_F(ElectronWriter, SelectsInTheNearestTextAreaOrNotionsStaticText) {
    // Notion: the static text below the focused group.
    const AXUIElement page = desktop->addElement(window, QStringLiteral("AXTextArea"));
    desktop->setText(page, QStringLiteral("page text"));
    const AXUIElement block = desktop->addElement(page, QStringLiteral("AXGroup"));
    const AXUIElement line = addText(block, QStringLiteral("AXStaticText"), QStringLiteral("teh cat"), false);
    EXPECT_EQ(replace(proposal(line, {0, 3}), QStringLiteral("the"), block, QStringLiteral("notion.id")),
              ReplacementResult{});
    EXPECT_EQ(textOf(line), QStringLiteral("the cat"));
    EXPECT_EQ(textOf(page), QStringLiteral("page text"));

    // Elsewhere, and in Notion without a static text: the text area above.
    const AXUIElement inner = desktop->addElement(page, QStringLiteral("AXGroup"));
    for (const QString &app : {discord, QStringLiteral("notion.id")}) {
        SCOPED_TRACE(app.toStdString());
        desktop->changeValue(page, QStringLiteral("page text"));
        EXPECT_EQ(replace(proposal(page, {5, 4}), QStringLiteral("word"), inner, app), ReplacementResult{});
        EXPECT_EQ(textOf(page), QStringLiteral("page word"));
    }

    // Nothing to select in.
    const AXUIElement stray = desktop->addElement(window, QStringLiteral("AXGroup"));
    poster->clearPosted();
    EXPECT_EQ(replace(proposal(page, {0, 4}), QStringLiteral("x"), stray),
              ReplacementResult{ReplacerError::parentNotFound});
    EXPECT_TRUE(poster->posted().empty());

    CorrectionProposal partless(QStringLiteral("none"));
    EXPECT_EQ(replace(partless, QStringLiteral("x"), page), ReplacementResult{ReplacerError::proposalTextPartNotFound});
}

TEST_F(ElectronWriter, EmojiAndBlockEndsAreSelectedWithTheKeyboard) {
    const QString smile = QStringLiteral("😀");
    const struct {
        const char *name;
        QString text;
        TextRange range;
        bool atEndOfBlock;
        bool caretReadable;
        QStringList selectionKeys;
    } cases[] = {
        {"an emoji at the start: the length plus one per emoji",
         smile + QStringLiteral(" hi"),
         {0, 5},
         false,
         true,
         QStringList(6, "124+shift")},
        {"an emoji at the end", QStringLiteral("hi ") + smile, {0, 5}, false, true, QStringList(6, "124+shift")},
        {"the end of a block", QStringLiteral("the end"), {4, 3}, true, true, QStringList(3, "124+shift")},
        {"an unreadable caret: only the Shift presses",
         QStringLiteral("the end"),
         {4, 3},
         true,
         false,
         QStringList(3, "124+shift")},
        {"plain text goes through accessibility", QStringLiteral("plain"), {0, 5}, false, true, {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), testCase.text);
        if (!testCase.caretReadable)
            desktop->injectError(field, QStringLiteral("AXSelectedTextRange"), AXError::cannotComplete);
        poster->clearPosted();

        const auto took = drive(writer.replace(proposal(field, testCase.range, testCase.atEndOfBlock),
                                               QStringLiteral("ok"), field, discord, true));

        QStringList expected = testCase.selectionKeys;
        expected.append(QStringLiteral("ok"));
        EXPECT_EQ(keyDowns(), expected);
        // The caret is placed, then 100 ms pass before the arrows and 10 ms after them.
        if (!testCase.selectionKeys.isEmpty()) {
            EXPECT_GE(took, std::chrono::milliseconds(110));
        }
    }
}

TEST_F(ElectronWriter, TheContentDecidesBetweenTypingAndPasting) {
    const QString separator(ContentParser::invisibleSeparator);
    const struct {
        const char *name;
        QString app;
        QString text;
        QString replacement;
        bool inLink;
        bool atEndOfBlock;
        QStringList writeKeys;
    } cases[] = {
        {"Slack pastes outside links", slackApplication, "helo", "hello", false, false, {"9+cmd"}},
        {"Slack types inside a link", slackApplication, "helo", "hello", true, false, {"hello"}},
        {"a line feed is pasted", discord, "helo", "hel\nlo", false, false, {"9+cmd"}},
        {"an at sign in the text is pasted", discord, "a@b", "ab", false, false, {"9+cmd"}},
        {"Obsidian's block end gets a line feed and is pasted",
         "md.obsidian",
         "end",
         "fin",
         false,
         true,
         {"124+shift", "124+shift", "124+shift", "9+cmd"}},
        {"140 characters are typed", discord, "x", QString(140, 'y'), false, false, {QString(20, 'y')}},
        {"141 characters are pasted", discord, "x", QString(141, 'y'), false, false, {"9+cmd"}},
        {"two spaces by nothing: Delete twice", discord, "  ", "", false, false, {"51", "51"}},
        {"a tab and a no-break space by nothing: twice", discord, "\t\u00a0", "", false, false, {"51", "51"}},
        {"a letter by nothing: once", discord, "a", "", false, false, {"51"}},
        {"a line feed by nothing: once", discord, "\n", "", false, false, {"51"}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const AXUIElement area = desktop->addElement(window, QStringLiteral("AXTextArea"));
        desktop->setText(area, testCase.text);
        const AXUIElement holder = testCase.inLink ? desktop->addElement(area, QStringLiteral("AXLink")) : area;
        const AXUIElement field = addText(holder, QStringLiteral("AXGroup"), testCase.text);
        CorrectionProposal made = proposal(field, {0, testCase.text.size()}, testCase.atEndOfBlock);
        poster->clearPosted();

        EXPECT_EQ(replace(made, testCase.replacement, field, testCase.app), ReplacementResult{});

        const QStringList downs = keyDowns();
        EXPECT_EQ(downs.mid(0, testCase.writeKeys.size()), testCase.writeKeys);
        if (testCase.writeKeys.last() == u"9+cmd") {
            const QString pasted = testCase.replacement + (testCase.app == u"md.obsidian" ? "\n" : "");
            EXPECT_EQ(QGuiApplication::clipboard()->text(), pasted);
        }
    }
}

TEST_F(ElectronWriter, SlackSelectsWithoutTheInvisibleSeparators) {
    const QString text = QStringLiteral("ab") + QChar(0x2063) + QStringLiteral("cd");
    const AXUIElement field = addText(window, QStringLiteral("AXTextArea"), text + QStringLiteral(" tail"));
    drive(writer.selectText(slackApplication, field, TextRange{0, 5}, text, false));
    EXPECT_EQ(selection(field), (TextRange{0, 4}));
    drive(writer.selectText(discord, field, TextRange{0, 5}, text, false));
    EXPECT_EQ(selection(field), (TextRange{0, 5}));
}

}  // namespace
