#include "TNServices/MailSmartReplyAnswers.h"

namespace TNServices {

QString MailSmartReplySelectedAnswer::description() const {
    return QStringLiteral("Q: ") + question + QStringLiteral("\nA: ") + answer;
}

}  // namespace TNServices
