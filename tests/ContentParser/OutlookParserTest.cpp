// The mail client's parser and its reply-body helper: header and signature cuts in six
// languages, pattern order, roles.
#include "ContentParser/impl/AXContentParserOutlook.h"
#include "ParserTestDesktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace ContentParser;
using namespace Platform;

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class OutlookParser : public ParserTest {
protected:
    OutlookParser() { load(QStringLiteral("outlook-reply")); }
    ParsedTree parse(const QString &name) { return parser.parse(named(name), QStringLiteral("com.microsoft.Outlook")); }
    AXContentParserOutlook parser{defaultTextPartSeparators()};
};

TEST_F(OutlookParser, TheReplyBodyEndsAtTheQuotedHeaderOrSignature) {
    const struct {
        const char *element;
        const char16_t *body;
    } cases[] = {
        {"english", u"Thanks, see you then.\n\n"},
        {"german", u"Danke!\n"},
        {"french", u"Merci !\n"},
        {"spanish", u"Gracias.\n"},
        {"portuguese", u"Obrigado.\n"},
        {"dutch", u"Bedankt.\n"},
        {"signatureAboveHeader", u"Hi Bob\n-- \nAnn\n\n"},
        {"signatureOnly", u"See you\n"},
        {"emoji", u"Great \U0001F389\n"},
        {"empty", u""},
    };
    for (const auto &c : cases) {
        const ParsedTree tree = parse(QString::fromUtf8(c.element));
        ASSERT_EQ(tree.main().size(), 1) << c.element;
        const TextPart &part = tree.main().first();
        const QString body = QString::fromUtf16(c.body);
        EXPECT_EQ(part.elementText(), body) << c.element;
        EXPECT_EQ(part.parsedText(), body) << c.element;
        EXPECT_EQ(part.elementRange(), (TextRange{0, body.size()})) << c.element;
        EXPECT_EQ(part.type(), TextPartType::inline_) << c.element;
        EXPECT_EQ(part.elementRole(), QStringLiteral("AXTextArea")) << c.element;
        EXPECT_EQ(part.element(), named(QString::fromUtf8(c.element)));
    }
}

TEST_F(OutlookParser, AWebAreaGivesNoPart) {
    EXPECT_TRUE(parse(QStringLiteral("webArea")).isEmpty());
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(OutlookParser, TheFirstPatternInOrderDecidesNotTheFirstMatchInTheText) {
    const OutlookHelper &helper = parser.replyBodyHelper();
    const QString dutchThenEnglish =
        QStringLiteral("A\nVan:x\nDatum:y\nAan:z\nOnderwerp:w\nB\nFrom: a\nDate: b\nTo: c\nSubject: d\n");
    EXPECT_EQ(helper.replyBody(dutchThenEnglish), dutchThenEnglish.left(dutchThenEnglish.indexOf(u"From:")));
    const QString signatureThenGerman = QStringLiteral("A\n--\nB\nVon: a\nDatum: b\nAn: c\nBetreff: d\n");
    EXPECT_EQ(helper.replyBody(signatureThenGerman), QStringLiteral("A\n--\nB\n"));
    EXPECT_EQ(helper.replyBody(QStringLiteral("no markers -- here")), QStringLiteral("no markers -- here"))
        << "a signature starts a line";
    EXPECT_EQ(helper.replyBody(QStringLiteral("From: a\nDate: b\nTo: c\n")),
              QStringLiteral("From: a\nDate: b\nTo: c\n"))
        << "an incomplete header";
}

}  // namespace
