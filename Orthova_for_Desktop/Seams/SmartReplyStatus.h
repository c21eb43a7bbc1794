#pragma once

#include "TNServices/MailSmartReplyAnswers.h"
#include "TNServices/MailSmartReplyResponse.h"

#include <QList>
#include <QString>

namespace Orthova {

// Where the mail smart-reply panel stands. Equal when the case and its payload are equal.
class SmartReplyStatus {
public:
    enum class Case {
        answerOptions,
        quickReplies,
        generatedReply,
        error,
        initial,
        analyzingEmailThread,
        draftingReply,
        draftingDirectReply,
    };

    // A case without payload; initial by default.
    SmartReplyStatus(Case value = Case::initial) : m_case(value) {}
    // The questions of the analysed thread.
    static SmartReplyStatus answerOptions(QList<TNServices::MailSmartReplyAnswerOptions> options);
    // The ready replies to the thread's single question.
    static SmartReplyStatus quickReplies(QList<TNServices::MailSmartReplyResponse> replies);
    // The reply written from the picked answers.
    static SmartReplyStatus generatedReply(QString reply);

    Case value() const { return m_case; }
    // The payloads; empty for the other cases.
    const QList<TNServices::MailSmartReplyAnswerOptions> &options() const { return m_options; }
    const QList<TNServices::MailSmartReplyResponse> &replies() const { return m_replies; }
    const QString &reply() const { return m_reply; }

    friend bool operator==(const SmartReplyStatus &, const SmartReplyStatus &) = default;

private:
    Case m_case;
    QList<TNServices::MailSmartReplyAnswerOptions> m_options;
    QList<TNServices::MailSmartReplyResponse> m_replies;
    QString m_reply;
};

}  // namespace Orthova
