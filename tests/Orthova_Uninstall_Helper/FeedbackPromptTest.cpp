#include "Orthova_Uninstall_Helper/impl/FeedbackPrompt.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Platform/Alerts/AlertMessageBox.h"
#include "support/ViewRender.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace UninstallHelper;

TEST(FeedbackPrompt, NamesTheProductAndOffersFeedbackFirst) {
    const Platform::AlertRequest request = feedbackPromptRequest();
    EXPECT_TRUE(Orthova::LocalizedText::UninstallFeedbackPromptDescription().contains("%{brand}"));
    EXPECT_EQ(request.informativeText,
              QString(Orthova::LocalizedText::UninstallFeedbackPromptDescription()).replace("%{brand}", "Orthova"));
    const Platform::AlertMessageBox alert = Platform::makeAlertMessageBox(request);
    ASSERT_EQ(alert.buttons.size(), 2u);
    EXPECT_EQ(alert.buttons[0]->text(), Orthova::LocalizedText::UninstallFeedbackPromptGiveFeedback());
    EXPECT_EQ(alert.box->escapeButton(), alert.buttons[1]);
    EXPECT_FALSE(TestSupport::saveRender(*alert.box, "uninstall-helper/feedback-prompt.png").isEmpty());
}
