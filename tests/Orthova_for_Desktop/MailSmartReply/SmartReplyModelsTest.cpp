#include "Orthova_for_Desktop/MailSmartReply/SmartReplyStatusDescription.h"
#include "Orthova_for_Desktop/MailSmartReply/TeaserViewState.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Orthova;
using TNServices::MailSmartReplyAnswerOptions;

namespace {

TEST(SmartReplyModels, AnswerOptionsLoseTheirBarsAndOuterBlanks) {
    const struct {
        const char *name;
        QString raw;
        QString cleaned;
    } cases[] = {
        {"a bar between two words and a trailing blank", "Yes | no ", "Yes  no"},
        {"only bars and blanks", " | || \n", ""},
        {"line breaks at both ends", "\n\tMonday?\r\n", "Monday?"},
        {"a bar beside the outer blank", "| Maybe", "Maybe"},
    };
    const QUuid id = QUuid::createUuid();
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const MailSmartReplyAnswerOptions option =
            MailSmartReplyAnswerOptions::cleaned(id, testCase.raw, testCase.raw, testCase.raw);
        EXPECT_EQ(option, (MailSmartReplyAnswerOptions{testCase.cleaned, testCase.cleaned, testCase.cleaned, id}));
    }
    EXPECT_NE(MailSmartReplyAnswerOptions::cleaned(id, "Q", "A", "B"),
              MailSmartReplyAnswerOptions::cleaned(QUuid::createUuid(), "Q", "A", "B"))
        << "ids make options unequal";
}

TEST(SmartReplyModels, StatusesDescribeThemselvesAndCompareTheirPayloads) {
    using Case = SmartReplyStatus::Case;
    const QList<MailSmartReplyAnswerOptions> two{{"Q1", "A", "B", QUuid::createUuid()},
                                                 {"Q2", "A", "B", QUuid::createUuid()}};
    const struct {
        SmartReplyStatus status;
        QString description;
    } cases[] = {
        {SmartReplyStatus::answerOptions({}), "answerOptions count: 0"},
        {SmartReplyStatus::answerOptions(two), "answerOptions count: 2"},
        {SmartReplyStatus::quickReplies({{"t", "s", "e"}}), "quickReplies count: 1"},
        {SmartReplyStatus::generatedReply(QStringLiteral("👩‍👩‍👧‍👦")), "reply length: 1"},
        {SmartReplyStatus::generatedReply(QStringLiteral("Hi")), "reply length: 2"},
        {Case::error, "Error"},
        {Case::initial, "Initial"},
        {Case::analyzingEmailThread, "Analyzing Email Thread"},
        {Case::draftingReply, "Drafting Reply"},
        {Case::draftingDirectReply, "Drafting Reply for direct apply"},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(description(testCase.status), testCase.description);

    EXPECT_NE(SmartReplyStatus::answerOptions({}), SmartReplyStatus::quickReplies({}));
    EXPECT_EQ(SmartReplyStatus::answerOptions(two), SmartReplyStatus::answerOptions(two));
    EXPECT_NE(SmartReplyStatus::answerOptions(two), SmartReplyStatus::answerOptions({two.at(1), two.at(0)}));
    EXPECT_NE(SmartReplyStatus::generatedReply("a"), SmartReplyStatus::generatedReply("b"));
    EXPECT_EQ(SmartReplyStatus(), SmartReplyStatus(Case::initial));
}

TEST(SmartReplyModels, TeaserStatesDescribeCompareAndHash) {
    const struct {
        TeaserViewState state;
        QString description;
    } cases[] = {
        {TeaserViewState::hidden(), "hidden"},
        {TeaserViewState::visible(12.5, 100), "visible(x: 12.5, y: 100.0)"},
        {TeaserViewState::visible(0.1, -3), "visible(x: 0.1, y: -3.0)"},
        {TeaserViewState::visible(-0.0, 1e-7), "visible(x: -0.0, y: 1e-07)"},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(testCase.state.description(), testCase.description);

    EXPECT_EQ(TeaserViewState::visible(-0.0, 5), TeaserViewState::visible(0.0, 5));
    EXPECT_EQ(qHash(TeaserViewState::visible(-0.0, 5)), qHash(TeaserViewState::visible(0.0, 5)));
    EXPECT_NE(TeaserViewState::visible(1, 2), TeaserViewState::visible(2, 1));
    EXPECT_NE(TeaserViewState::visible(0, 0), TeaserViewState::hidden());
    EXPECT_EQ(QSet<TeaserViewState>({TeaserViewState::hidden(), TeaserViewState::hidden(),
                                     TeaserViewState::visible(1, 2), TeaserViewState::visible(2, 1)})
                  .size(),
              3);
}

}  // namespace
