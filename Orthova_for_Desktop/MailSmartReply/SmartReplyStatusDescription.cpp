#include "Orthova_for_Desktop/MailSmartReply/SmartReplyStatusDescription.h"

#include "Orthova_for_Desktop/TextAccess/Characters.h"

namespace Orthova {

QString description(const SmartReplyStatus &status) {
    using Case = SmartReplyStatus::Case;
    switch (status.value()) {
    case Case::answerOptions:
        return QStringLiteral("answerOptions count: %1").arg(status.options().size());
    case Case::quickReplies:
        return QStringLiteral("quickReplies count: %1").arg(status.replies().size());
    case Case::generatedReply:
        return QStringLiteral("reply length: %1").arg(characterCount(status.reply()));
    case Case::error:
        return QStringLiteral("Error");
    case Case::initial:
        return QStringLiteral("Initial");
    case Case::analyzingEmailThread:
        return QStringLiteral("Analyzing Email Thread");
    case Case::draftingReply:
        return QStringLiteral("Drafting Reply");
    case Case::draftingDirectReply:
        return QStringLiteral("Drafting Reply for direct apply");
    }
    return {};
}

}  // namespace Orthova
