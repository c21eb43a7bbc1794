#include "TNServices/MailSmartReplyAnswers.h"

namespace TNServices {

namespace {
QString cleanedAnswerText(QString text) { return text.remove(u'|').trimmed(); }
}  // namespace

MailSmartReplyAnswerOptions MailSmartReplyAnswerOptions::cleaned(QUuid id, const QString &question,
                                                                 const QString &optionA, const QString &optionB) {
    return {cleanedAnswerText(question), cleanedAnswerText(optionA), cleanedAnswerText(optionB), id};
}

QString MailSmartReplySelectedAnswer::description() const {
    return QStringLiteral("Q: ") + question + QStringLiteral("\nA: ") + answer;
}

}  // namespace TNServices
