// The Mail parser: the user's text, quotes and signatures left out at their places,
// line and gap rules, recipients and window markers.
#include "ContentParser/AXContentParserMail.h"
#include "ParserTestDesktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace ContentParser;
using namespace Platform;

namespace {

using testing::ElementsAre;
using testing::Optional;

class MailParser : public ParserTest {
protected:
    MailParser() { load(QStringLiteral("mail-compose")); }
    ParsedTree parse(const QString &name) { return parser.parse(named(name), QStringLiteral("com.apple.mail")); }
    AXContentParserMail parser{defaultTextPartSeparators()};
};

TEST_F(MailParser, AReplyKeepsTheUsersTextAndPlacesQuotesAndSignatureAmongTheIgnored) {
    const ParsedTree tree = parse(QStringLiteral("body"));
    EXPECT_EQ(parser.webArea(), named(QStringLiteral("body")));
    EXPECT_THAT(
        summary(tree.main()),
        ElementsAre(
            "AXStaticText inline e:{0, 2} p:{0, 2} [Hi]", "AXStaticText inlineBlock e:{2, 5} p:{2, 6} [there\u2063]",
            "AXStaticText block e:{7, 3} p:{8, 5} [gap\n\n]", "AXStaticText block e:{10, 5} p:{13, 7} [line1\n\n]",
            "AXStaticText block e:{15, 5} p:{20, 7} [line2\n\n]", "AXGroup block e:{36, 0} p:{27, 2} [\n\n]",
            "AXImage block e:{36, 3} p:{29, 5} [pic\n\n]", "AXStaticText block e:{36, 9} p:{34, 11} [link text\n\n]",
            "AXLink block e:{51, 9} p:{45, 11} [bare link\n\n]"));
    EXPECT_THAT(summary(tree.ignored()),
                ElementsAre("AXStaticText placeholder e:{20, 11} p:{27, 12} [quoted text\u2063]",
                            "AXStaticText placeholder e:{31, 5} p:{27, 6} [-- Me\u2063]",
                            "AXStaticText placeholder e:{51, 5} p:{56, 6} [plain\u2063]"));
    EXPECT_THAT(log.lines().filter(QStringLiteral("Unknown")), ElementsAre("Unknown element with role: AXHeading"));
    EXPECT_EQ(tree.text().indexOf(QStringLiteral("quoted")), -1);
}

TEST_F(MailParser, OutsideAWebAreaEveryLocationIsZero) {
    const ParsedTree tree = parse(QStringLiteral("outside"));
    EXPECT_FALSE(parser.webArea());
    EXPECT_THAT(summary(tree.main()), ElementsAre("AXStaticText block e:{0, 1} p:{0, 3} [x\n\n]",
                                                  "AXStaticText block e:{0, 1} p:{3, 3} [y\n\n]"));
    EXPECT_THAT(log.lines().filter(QStringLiteral("web area")),
                ElementsAre("parseTree(of:appBundleID:existingTextParts:) > web area is nil > probably checking "
                            "subject field",
                            "parseTree(of:appBundleID:existingTextParts:) > web area is nil > probably checking "
                            "subject field"));
}

TEST_F(MailParser, ExclusionMarkersAreAskedOfTheElement) {
    EXPECT_TRUE(parser.shouldParse(named(QStringLiteral("own")), QStringLiteral("AXStaticText")));
    EXPECT_FALSE(parser.shouldParse(named(QStringLiteral("own")), QStringLiteral("AXButton")));
    desktop->setAttribute(named(QStringLiteral("own")), QStringLiteral("AXBlockQuoteLevel"), 0);
    desktop->resetRequestCounts();
    EXPECT_TRUE(parser.shouldParse(named(QStringLiteral("own")), QStringLiteral("AXGroup")));
    EXPECT_EQ(desktop->requestCount(), 1) << "the three markers in one request";
}

TEST_F(MailParser, RecipientsComeFromTheToAndCcFields) {
    const AXUIElement subject = named(QStringLiteral("subject"));
    EXPECT_THAT(AXContentParserMail::toFieldRecipients(subject), Optional(QStringLiteral("a, b")));
    EXPECT_EQ(AXContentParserMail::ccFieldRecipients(subject), std::nullopt) << "a field without tokens";
    EXPECT_THAT(AXContentParserMail::allRecipients(subject), Optional(QStringLiteral("a, b")));
    EXPECT_EQ(AXContentParserMail::allRecipients(named(QStringLiteral("plainWindowArea"))), std::nullopt);
}

TEST_F(MailParser, WindowMarkersAreFoundOnChildrenElseGrandchildren) {
    EXPECT_TRUE(AXContentParserMail::hasMailWindowMarkers(named(QStringLiteral("subject"))));
    EXPECT_TRUE(AXContentParserMail::hasMailWindowMarkers(named(QStringLiteral("nestedMarkerArea"))));
    EXPECT_FALSE(AXContentParserMail::hasMailWindowMarkers(named(QStringLiteral("plainWindowArea"))))
        << "grandchildren are searched only when no child has an identifier";
}

TEST_F(MailParser, ALoopingOrDeepBodyKeepsWhatWasFound) {
    const AXUIElement own = named(QStringLiteral("own"));
    AXUIElement current = desktop->addElement(own, QStringLiteral("AXGroup"));
    const AXUIElement first = current;
    for (int level = 0; level < 10'000; ++level)
        current = desktop->addElement(current, QStringLiteral("AXGroup"));
    desktop->appendChild(current, first);
    const ParsedTree tree = parser.parse(own, QStringLiteral("com.apple.mail"));
    EXPECT_EQ(tree.text().left(2), QStringLiteral("Hi"));
    EXPECT_EQ(log.lines().filter(QStringLiteral("❌")).size(), 1);
}

}  // namespace
