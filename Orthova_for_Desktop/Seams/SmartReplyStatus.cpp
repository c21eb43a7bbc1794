#include "Orthova_for_Desktop/Seams/SmartReplyStatus.h"

namespace Orthova {

SmartReplyStatus SmartReplyStatus::answerOptions(QList<TNServices::MailSmartReplyAnswerOptions> options) {
    SmartReplyStatus status(Case::answerOptions);
    status.m_options = std::move(options);
    return status;
}

SmartReplyStatus SmartReplyStatus::quickReplies(QList<TNServices::MailSmartReplyResponse> replies) {
    SmartReplyStatus status(Case::quickReplies);
    status.m_replies = std::move(replies);
    return status;
}

SmartReplyStatus SmartReplyStatus::generatedReply(QString reply) {
    SmartReplyStatus status(Case::generatedReply);
    status.m_reply = std::move(reply);
    return status;
}

}  // namespace Orthova
