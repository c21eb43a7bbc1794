#include "Orthova_for_Desktop/Seams/MailSmartReplyController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
// Has no answers and analyses nothing.
class StandInMailSmartReplyController final : public MailSmartReplyController {
public:
    std::optional<QList<TNServices::MailSmartReplyAnswerOptions>> answerOptions() const override {
        return std::nullopt;
    }
    SmartReplyStatus status() const override { return m_status; }
    void setStatus(SmartReplyStatus status) override { m_status = std::move(status); }
    void dispatchAnalyzeMailThread(bool) override { m_notBuiltYet("dispatchAnalyzeMailThread(skipCache:)"); }
    void dispatchGenerateMultiQuestionsReply() override { m_notBuiltYet("dispatchGenerateMultiQuestionsReply()"); }

private:
    SmartReplyStatus m_status;
    NotBuiltYet m_notBuiltYet{QStringLiteral("MailSmartReplyController")};
};
}  // namespace

std::shared_ptr<MailSmartReplyController> MailSmartReplyController::makeStandIn() {
    return std::make_shared<StandInMailSmartReplyController>();
}

}  // namespace Orthova
