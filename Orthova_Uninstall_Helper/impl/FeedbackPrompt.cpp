#include "Orthova_Uninstall_Helper/impl/FeedbackPrompt.h"

#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"

namespace UninstallHelper {

Platform::AlertRequest feedbackPromptRequest() {
    using Orthova::LocalizedText;
    Platform::AlertRequest request;
    request.messageText = LocalizedText::UninstallFeedbackPromptTitle();
    request.informativeText =
        Orthova::replacingPlaceholder(LocalizedText::UninstallFeedbackPromptDescription(), QStringLiteral("Orthova"));
    request.buttons = {LocalizedText::UninstallFeedbackPromptGiveFeedback(),
                       LocalizedText::UninstallFeedbackPromptDecline()};
    request.escapeButton = 1;
    return request;
}

}  // namespace UninstallHelper
